#pragma once
// The bare loop of the documents bench: the components of a template read
// from its file (place, font, alignment, caption or field and mask, in
// points from their band's top), and the rows of the work table drawn with
// QPainter / QPdfWriter alone at those places: the page header and footer
// of each page, one detail line per row, a new page at each document and
// when the rows reach the footer. It keeps the sales print's visible rules
// that change what a page shows: one addressee block when both addresses
// are equal, the footer's figures on a document's last page only, the page
// number counted per document, the document's own separators of figures,
// the letterhead left to the stationery.
#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QXmlStreamReader>
#include <cmath>
#include <map>
#include <mysql.h>
#include <vector>

#include "FormatSettings.h"
#include "ReportText.h"
#include "report/righe_bench.h"

namespace modello_nudo {

struct voce {
    QString tipo, nome, campo, testo, formato;
    QRectF posto;
    vcl::TppFont font;
    bool a_destra = false;
};

struct banda {
    double altezza = 0;
    std::vector<voce> voci;
};

struct modello {
    double larghezza = 0, altezza = 0, sinistro = 0, alto = 0, basso = 0;
    std::map<QString, banda> bande;
};

inline double in_punti(const QXmlStreamAttributes& a, const char* nome)
{
    return a.value(QLatin1String(nome)).toDouble() * 72.0;
}

inline voce leggi_voce(QXmlStreamReader& x)
{
    const QXmlStreamAttributes a = x.attributes();
    voce v;
    v.tipo = x.name().toString();
    v.nome = a.value(QLatin1String("name")).toString();
    v.campo = a.value(QLatin1String("datafield")).toString();
    v.formato = a.value(QLatin1String("displayformat")).toString();
    v.posto = QRectF(in_punti(a, "left"), in_punti(a, "top"), in_punti(a, "width"), in_punti(a, "height"));
    if (a.hasAttribute(QLatin1String("fontsize")))
        v.font.Size = a.value(QLatin1String("fontsize")).toDouble();
    v.font.Bold = a.value(QLatin1String("fontbold")) == QLatin1String("true");
    v.a_destra = a.value(QLatin1String("alignment")) == QLatin1String("right");
    return v;
}

// The components of a band, those inside its regions included.
inline void leggi_banda(QXmlStreamReader& x, banda& b)
{
    b.altezza = in_punti(x.attributes(), "height");
    int profondita = 1;
    while (profondita > 0 && !x.atEnd()) {
        x.readNext();
        if (x.isEndElement()) {
            --profondita;
        } else if (x.isStartElement()) {
            ++profondita;
            if (x.name() != QLatin1String("region")) {
                b.voci.push_back(leggi_voce(x));
                if (b.voci.back().tipo == QLatin1String("label"))
                    b.voci.back().testo = x.readElementText();
                if (x.isEndElement())
                    --profondita;
            }
        }
    }
}

inline modello leggi_modello(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    QXmlStreamReader x(&f);
    modello m;
    while (!x.atEnd()) {
        if (!x.readNextStartElement())
            continue;
        const QXmlStreamAttributes a = x.attributes();
        if (x.name() == QLatin1String("report")) {
            m.larghezza = in_punti(a, "paperwidth");
            m.altezza = in_punti(a, "paperheight");
            m.sinistro = in_punti(a, "marginleft");
            m.alto = in_punti(a, "margintop");
            m.basso = in_punti(a, "marginbottom");
        } else if (x.name() == QLatin1String("band")) {
            leggi_banda(x, m.bande[a.value(QLatin1String("kind")).toString()]);
        }
    }
    return m;
}

// One row of the work table by column name.
class riga {
public:
    riga(const std::map<QString, int>& colonne, MYSQL_ROW valori) : colonne_(colonne), valori_(valori) {}
    QString operator()(const QString& campo) const
    {
        const auto i = colonne_.find(campo);
        return i == colonne_.end() || !valori_[i->second] ? QString() : QString::fromUtf8(valori_[i->second]);
    }

private:
    const std::map<QString, int>& colonne_;
    MYSQL_ROW valori_;
};

// The quantity digits and the program's separators.
struct cifre {
    int decimali_quantita = 0;
    vcl::FormatSettings programma;
};

struct foglio {
    QPainter& p;
    const modello& m;
    const cifre& c;
    // The separators of the page's document, else the program's.
    QChar decimali, migliaia;
    int pagina = 0;
};

inline QString numero(const foglio& f, double valore, int decimali, bool zeri_finali = true)
{
    QString t = QString::number(std::abs(valore), 'f', decimali);
    if (!zeri_finali && decimali > 0) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    qsizetype punto = t.indexOf(u'.');
    if (punto < 0)
        punto = t.size();
    else
        t[punto] = f.decimali;
    for (qsizetype i = punto - 3; i > 0; i -= 3)
        t.insert(i, f.migliaia);
    return valore < 0 ? u'-' + t : t;
}

// A field's text by the component's mask; a mask's empty section for zero
// takes its first section.
inline QString testo_campo(const foglio& f, const voce& v, const QString& valore)
{
    if (v.formato == QLatin1String("dd/mm/yyyy"))
        return QDate::fromString(valore, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    if (v.campo == QLatin1String("quantita"))
        return numero(f, valore.toDouble(), f.c.decimali_quantita);
    if (v.formato.isEmpty() || valore.isEmpty())
        return valore;
    if (v.formato == QLatin1String("0"))
        return QString::number(qint64(valore.toDouble()));
    if (v.formato.startsWith(QLatin1String("0.##")))
        return numero(f, valore.toDouble(), 2, false);
    return numero(f, valore.toDouble(), 2);
}

// The bench's company names no letterhead of its own: the stationery
// carries it, so the letterhead's captions, shapes and lines print not, but
// for the addressee frames the sales print shows again.
inline bool carta_intestata(const voce& v)
{
    if (v.tipo == QLatin1String("shape") || v.tipo == QLatin1String("line"))
        return !v.nome.startsWith(QLatin1String("pp_Shape_intestazione"));
    return v.nome == QLatin1String("pp_Label_partita_iva");
}

inline void disegna_voce(foglio& f, const voce& v, double y, const QString& testo)
{
    if (carta_intestata(v))
        return;
    const QRectF posto = v.posto.translated(f.m.sinistro, y);
    if (v.tipo == QLatin1String("shape")) {
        f.p.setPen(QPen(Qt::black, 0.75));
        f.p.drawRect(posto);
    } else if (v.tipo == QLatin1String("line")) {
        f.p.setPen(QPen(Qt::black, 0.75));
        f.p.drawLine(posto.topLeft(), posto.topRight());
    } else if (!testo.isEmpty()) {
        QFont font = vcl::qfont_of(v.font);
        font.setPointSizeF(v.font.Size / 10);
        f.p.setFont(font);
        f.p.drawText(posto, int((v.a_destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine),
                     testo);
    }
}

// A label's caption, the three the sales print writes at each page in its
// place.
inline QString didascalia(const foglio& f, const voce& v, const riga& r)
{
    if (v.nome == QLatin1String("ppnumero_pagina"))
        return QString::number(f.pagina);
    if (v.nome == QLatin1String("pp_label_descrizione_documento"))
        return r(QStringLiteral("tdo_descrizione"));
    if (v.nome == QLatin1String("pp_barra_serie"))
        return r(QStringLiteral("serie_documento")).isEmpty() ? QString() : QStringLiteral("/");
    return v.testo;
}

// The components the legal block is made of, left out when both addresses
// are the same.
inline bool blocco_legale(const QString& nome)
{
    static const QStringList nomi{QStringLiteral("pp_Label12"),
                                  QStringLiteral("pp_DBText13"),
                                  QStringLiteral("pp_DBText16"),
                                  QStringLiteral("pp_DBText23"),
                                  QStringLiteral("pp_DBText24"),
                                  QStringLiteral("pp_DBText25"),
                                  QStringLiteral("pp_Shape_intestazione_01")};
    return nomi.contains(nome);
}

inline bool indirizzi_uguali(const riga& r)
{
    static const char* const coppie[][2] = {{"cli_descrizione1_legale", "cli_descrizione1_destinazione"},
                                            {"cli_descrizione2_legale", "cli_descrizione2_destinazione"},
                                            {"cli_via_legale", "cli_via_destinazione"},
                                            {"cli_via_01_legale", "cli_via_01_destinazione"},
                                            {"cli_cap_citta_provincia_legale", "cli_cap_citta_provincia_dest"},
                                            {"cli_frazione_legale", "cli_frazione_destinazione"},
                                            {"cli_tna_descrizione_legale", "cli_tna_descrizione_dest"}};
    for (const auto& c : coppie)
        if (r(QLatin1String(c[0])) != r(QLatin1String(c[1])))
            return false;
    return true;
}

// A separator column left empty keeps the program's for the page.
inline void separatori_pagina(foglio& f, const riga& r)
{
    const QString decimali = r(QStringLiteral("separatore_decimali"));
    const QString migliaia = r(QStringLiteral("separatore_migliaia"));
    f.decimali = decimali.isEmpty() ? f.c.programma.decimal_separator : decimali.at(0);
    f.migliaia = migliaia.isEmpty() ? f.c.programma.thousand_separator : migliaia.at(0);
}

inline void intestazione(foglio& f, const riga& r)
{
    separatori_pagina(f, r);
    const bool uguali = indirizzi_uguali(r);
    for (const voce& v : f.m.bande.at(QStringLiteral("header")).voci)
        if (!(uguali && blocco_legale(v.nome)))
            disegna_voce(f, v, f.m.alto, v.campo.isEmpty() ? didascalia(f, v, r) : testo_campo(f, v, r(v.campo)));
}

inline void piede(foglio& f, const riga& r, bool ultima)
{
    const banda& b = f.m.bande.at(QStringLiteral("footer"));
    const double y = f.m.altezza - f.m.basso - b.altezza;
    for (const voce& v : b.voci)
        if (v.campo.isEmpty())
            disegna_voce(f, v, y, v.testo);
        else if (ultima)
            disegna_voce(f, v, y, testo_campo(f, v, r(v.campo)));
}

// The texts of one detail line; its height, that of the components that
// have a text.
inline double testi_dettaglio(const foglio& f, const riga& r, std::vector<QString>& testi)
{
    double altezza = 0;
    testi.clear();
    for (const voce& v : f.m.bande.at(QStringLiteral("detail")).voci) {
        testi.push_back(testo_campo(f, v, r(v.campo)));
        if (!testi.back().isEmpty())
            altezza = std::max(altezza, v.posto.bottom());
    }
    return altezza;
}

inline void dettaglio(foglio& f, const std::vector<QString>& testi, double y)
{
    const std::vector<voce>& voci = f.m.bande.at(QStringLiteral("detail")).voci;
    for (size_t i = 0; i < voci.size(); ++i)
        disegna_voce(f, voci[i], y, testi[i]);
}

// The rows of `risultato`, grouped on `codice`, drawn into `file`.
inline void disegna(const modello& m, MYSQL_RES* risultato, const cifre& c, const QString& file)
{
    std::map<QString, int> colonne;
    MYSQL_FIELD* campi = mysql_fetch_fields(risultato);
    for (unsigned i = 0; i < mysql_num_fields(risultato); ++i)
        colonne[QString::fromUtf8(campi[i].name)] = int(i);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    bench_righe::imposta_pdf(writer, m.larghezza, m.altezza);
    QPainter p(&writer);
    p.scale(10, 10);
    foglio f{p, m, c, c.programma.decimal_separator, c.programma.thousand_separator};
    const double cima = m.alto + m.bande.at(QStringLiteral("header")).altezza;
    const double fondo = m.altezza - m.basso - m.bande.at(QStringLiteral("footer")).altezza;
    double y = fondo;
    QString documento;
    MYSQL_ROW precedente = nullptr;
    bool prima = true;
    std::vector<QString> testi;
    mysql_data_seek(risultato, 0);
    while (MYSQL_ROW valori = mysql_fetch_row(risultato)) {
        const riga r(colonne, valori);
        const bool nuovo = r(QStringLiteral("codice")) != documento;
        double h = testi_dettaglio(f, r, testi);
        if (nuovo || y + h > fondo + 0.01) {
            if (precedente)
                piede(f, riga(colonne, precedente), nuovo);
            if (!prima)
                writer.newPage();
            prima = false;
            f.pagina = nuovo ? 1 : f.pagina + 1;
            documento = r(QStringLiteral("codice"));
            intestazione(f, r);
            y = cima;
            // Its figures with the separators of the page's document.
            h = testi_dettaglio(f, r, testi);
        }
        dettaglio(f, testi, y);
        y += h;
        precedente = valori;
    }
    if (precedente)
        piede(f, riga(colonne, precedente), true);
    p.end();
    bench_righe::scrivi_pdf(buffer, file);
}

} // namespace modello_nudo
