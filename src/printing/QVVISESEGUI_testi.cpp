// The query viewer's texts: the program's situation columns and joins
// written into each branch of its query, the print query ordered by the
// grid's sort, and the cell texts a double click may open.
#include <QRegularExpression>
#include <QUrl>

#include "QVVISESEGUI.h"

namespace {

QString visesegui_su_una_riga(QString testo)
{
    testo.replace(u'\n', u' ');
    testo.replace(u'\r', u' ');
    return testo;
}

// The last `cosa` (case ignored) starting before `prima`; -1 for none.
qsizetype visesegui_ultimo_prima(const QString& testo, const QString& cosa, qsizetype prima)
{
    qsizetype trovato = -1;
    for (qsizetype da = testo.indexOf(cosa, 0, Qt::CaseInsensitive); da >= 0 && da < prima;
         da = testo.indexOf(cosa, da + 1, Qt::CaseInsensitive))
        trovato = da;
    return trovato;
}

// Each "[...]" group gives way to the expression of the guide table, until
// one does not name it.
QString visesegui_gruppi(QString testo, const QString& tabella)
{
    for (;;) {
        const qsizetype apre = testo.indexOf(u'[');
        if (apre < 0)
            break;
        const qsizetype chiude = testo.indexOf(u']', apre);
        if (chiude < 0)
            break;
        const QString gruppo = testo.mid(apre, chiude - apre + 1);
        const qsizetype nome = tabella.isEmpty() ? -1 : gruppo.indexOf(tabella, 0, Qt::CaseInsensitive);
        if (nome < 0)
            break;
        qsizetype fine = nome;
        qsizetype uguale = -1;
        while (fine < gruppo.size() && gruppo[fine] != u';' && gruppo[fine] != u']') {
            if (gruppo[fine] == u'=')
                uguale = fine;
            ++fine;
        }
        const QString valore = uguale < 0 ? QString() : gruppo.mid(uguale + 1, fine - uguale - 1);
        testo.replace(gruppo, valore);
    }
    return testo;
}

} // namespace

QString inserisci_campi_situazione(const QString& ramo, const QString& campi_sit, const QString& join_sit)
{
    QString testo = visesegui_su_una_riga(ramo);
    const QString from = QStringLiteral("from ");
    const qsizetype primo_from = testo.indexOf(from, 0, Qt::CaseInsensitive);
    // A branch without "from " has nowhere to take the columns: as it is.
    if (primo_from < 0)
        return ramo;
    const qsizetype guida = testo.indexOf(QStringLiteral("/*tabella guida*/"), primo_from);
    const qsizetype punto = visesegui_ultimo_prima(testo, from, guida < 0 ? testo.size() : guida);
    const qsizetype parola = testo.indexOf(QRegularExpression(QStringLiteral("\\S")), punto + from.size());
    QString tabella;
    if (parola >= 0) {
        const qsizetype spazio = testo.indexOf(u' ', parola);
        tabella = testo.mid(parola, spazio < 0 ? -1 : spazio - parola).trimmed().toLower();
    }
    testo.insert(punto, QStringLiteral(", ") + campi_sit + u' ');
    if (!join_sit.isEmpty()) {
        testo = visesegui_su_una_riga(testo);
        const QString join = visesegui_su_una_riga(join_sit);
        qsizetype dove = testo.indexOf(QStringLiteral("/*join*/"));
        if (dove < 0)
            dove = visesegui_ultimo_prima(testo, QStringLiteral("where "), testo.size());
        if (dove < 0)
            dove = visesegui_ultimo_prima(testo, QStringLiteral("order by "), testo.size());
        if (dove < 0)
            testo += u' ' + join;
        else
            testo.insert(dove, u' ' + join + u' ');
    }
    return visesegui_gruppi(testo, tabella);
}

QString riscrivi_campi_situazione(const QString& sql, const QString& campi_sit, const QString& join_sit)
{
    if (campi_sit.isEmpty())
        return sql;
    const QStringList rami = sql.split(QStringLiteral("union all"), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    QStringList riscritti;
    for (const QString& ramo : rami)
        riscritti << inserisci_campi_situazione(ramo, campi_sit, join_sit);
    return riscritti.join(QStringLiteral(" union all "));
}

QString testo_ordinato_stampa(const QString& sql, const std::vector<colonna_ordinata_stampa>& ordine)
{
    if (ordine.empty())
        return sql;
    const qsizetype fine = sql.indexOf(QStringLiteral("order by"));
    QString testo = fine < 0 ? sql : sql.left(fine);
    // Without a blank the clause would stick to the last word of the text.
    if (!testo.isEmpty() && !testo.back().isSpace())
        testo += u' ';
    testo += QStringLiteral("order by ");
    for (const colonna_ordinata_stampa& c : ordine)
        testo += c.campo + (c.discendente ? QStringLiteral(" desc") : QString()) + QStringLiteral(", ");
    testo.chop(2);
    return testo;
}

QString indirizzo_apribile(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty() || t.contains(QRegularExpression(QStringLiteral("\\s"))))
        return QString();
    const QUrl url(t, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || (schema != QStringLiteral("http") && schema != QStringLiteral("https")) ||
        url.host().isEmpty())
        return QString();
    return t;
}
