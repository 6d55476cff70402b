/*
 * Turns a PDF into words with boxes by running pdftotext once, when a VerificaPdf is built, and
 * answers later questions from that parsed copy. The pages are put in reading order as they are
 * read; the geometric helpers then decide which words share a line, which stand next to each
 * other, which overlap and which break the margin. Caption checks walk from word to word towards
 * the right. Only saving a picture goes back to the PDF, through pdftoppm, so the file must still
 * exist at that moment.
 */
#include "VerificaPdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vx_test {

namespace {

// Two boxes touching within this many points do not overlap: a line's box
// reaches the next line's by a rounding.
constexpr double tolleranza_pt = 0.6;

// Runs a program to its end and returns its standard output. It throws when the program cannot
// start, takes over 60 seconds or exits with a code other than 0, so callers never parse the
// output of a failed run.
QByteArray uscita_di(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        throw std::runtime_error(
            (programma + QStringLiteral(" non riuscito: ") + QString::fromUtf8(p.readAllStandardError()))
                .toStdString());
    return p.readAllStandardOutput();
}

// A missing attribute gives 0. The conversion expects a decimal point whatever the default locale,
// which matters because the test entry sets it to Italian.
double attributo(const QXmlStreamReader& xml, const char* nome)
{
    return xml.attributes().value(QLatin1String(nome)).toDouble();
}

// Top to bottom by lines, each line left to right: a word joins the line of
// the word above it in top order when their heights overlap by half.
void in_ordine_di_lettura(QList<ParolaPdf>& parole)
{
    std::stable_sort(parole.begin(), parole.end(),
                     [](const ParolaPdf& a, const ParolaPdf& b) { return a.box.top() < b.box.top(); });
    QList<QList<ParolaPdf>> righe;
    for (const ParolaPdf& w : parole) {
        // The line is represented by its first, topmost word, so a run of slightly lower words
        // cannot drag it down the page. With that word at 100 to 112, one at 104 to 114 shares 8
        // points, over half of 10, and joins; one at 113 to 125 shares -1 and starts a new line.
        const QRectF& ultima = righe.isEmpty() ? QRectF() : righe.last().first().box;
        const double comune = std::min(ultima.bottom(), w.box.bottom()) - std::max(ultima.top(), w.box.top());
        if (righe.isEmpty() || comune < std::min(ultima.height(), w.box.height()) / 2)
            righe.append(QList<ParolaPdf>());
        righe.last().append(w);
    }
    parole.clear();
    for (QList<ParolaPdf>& r : righe) {
        std::stable_sort(r.begin(), r.end(),
                         [](const ParolaPdf& a, const ParolaPdf& b) { return a.box.left() < b.box.left(); });
        parole << r;
    }
}

QList<PaginaPdf> leggi_pagine(const QString& pdf)
{
    QXmlStreamReader xml(uscita_di(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    QList<PaginaPdf> pagine;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pagine.append(PaginaPdf{QSizeF(attributo(xml, "width"), attributo(xml, "height")), {}});
        } else if (xml.name() == QLatin1String("word") && !pagine.isEmpty()) {
            // The box is read before the text, because readElementText moves the reader on to the
            // closing tag, where these attributes are gone.
            const QRectF box(QPointF(attributo(xml, "xMin"), attributo(xml, "yMin")),
                             QPointF(attributo(xml, "xMax"), attributo(xml, "yMax")));
            pagine.last().parole.append(ParolaPdf{xml.readElementText(), box});
        }
    }
    for (PaginaPdf& p : pagine)
        in_ordine_di_lettura(p.parole);
    return pagine;
}

// Whether `b` stands on the line of `a`: their heights overlap by half the
// lower of the two.
bool stessa_riga(const QRectF& a, const QRectF& b)
{
    const double comune = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return comune >= std::min(a.height(), b.height()) / 2;
}

// The index of the word nearest right of word `i` on its line; -1 for none.
int a_destra(const PaginaPdf& p, int i)
{
    const QRectF& da = p.parole[i].box;
    int migliore = -1;
    for (int j = 0; j < p.parole.size(); ++j) {
        const QRectF& b = p.parole[j].box;
        // A word may start up to 0.6 points before the right edge of the current one: with that
        // edge at 100, a start at 99.5 counts and one at 99.3 does not.
        if (j == i || !stessa_riga(da, b) || b.left() < da.right() - tolleranza_pt)
            continue;
        if (migliore < 0 || b.left() < p.parole[migliore].box.left())
            migliore = j;
    }
    return migliore;
}

QString descrivi(const ParolaPdf& w)
{
    return QStringLiteral("«%1» (%2, %3)").arg(w.testo).arg(w.box.left(), 0, 'f', 1).arg(w.box.top(), 0, 'f', 1);
}

void sovrapposte(const PaginaPdf& p, int n, QStringList& difetti)
{
    for (int i = 0; i < p.parole.size(); ++i)
        for (int j = i + 1; j < p.parole.size(); ++j) {
            const QRectF comune = p.parole[i].box.intersected(p.parole[j].box);
            // Both sides must exceed the tolerance: neighbouring lines whose boxes share 0.4
            // points of height pass, however wide the shared strip is.
            if (comune.width() > tolleranza_pt && comune.height() > tolleranza_pt)
                difetti << QStringLiteral("pagina %1: %2 sopra %3")
                               .arg(n)
                               .arg(descrivi(p.parole[i]), descrivi(p.parole[j]));
        }
}

void fuori_margine(const PaginaPdf& p, int n, double margine, QStringList& difetti)
{
    // The tolerance widens the allowed area on all four sides: a margin of 14 on a 595 by 842 page
    // allows 13.4 to 581.6 across and 13.4 to 828.6 down.
    const QRectF dentro = QRectF(QPointF(0, 0), p.dimensioni)
                              .adjusted(margine - tolleranza_pt, margine - tolleranza_pt, tolleranza_pt - margine,
                                        tolleranza_pt - margine);
    for (const ParolaPdf& w : p.parole)
        if (!dentro.contains(w.box))
            difetti << QStringLiteral("pagina %1: %2 fuori dai margini").arg(n).arg(descrivi(w));
}

} // namespace

VerificaPdf::VerificaPdf(const QString& pdf, double margine) : pdf_(pdf), margine_(margine), pagine_(leggi_pagine(pdf))
{
}

const PaginaPdf& VerificaPdf::pagina(int n) const
{
    if (n < 1 || n > pagine_.size())
        throw std::out_of_range("pagina " + std::to_string(n) + " di " + std::to_string(pagine_.size()));
    return pagine_[n - 1];
}

QString VerificaPdf::testo(int n) const
{
    QStringList parole;
    for (const ParolaPdf& w : pagina(n).parole)
        parole << w.testo;
    return parole.join(u' ');
}

QStringList VerificaPdf::difetti() const
{
    QStringList d;
    for (int n = 1; n <= pagine(); ++n) {
        sovrapposte(pagina(n), n, d);
        fuori_margine(pagina(n), n, margine_, d);
    }
    return d;
}

// `parole` must hold at least one word. Words are compared whole and with case, the first match in
// reading order wins, and `ultima` is written only on success.
int VerificaPdf::trova(const PaginaPdf& p, const QStringList& parole, int& ultima) const
{
    for (int i = 0; i < p.parole.size(); ++i) {
        if (p.parole[i].testo != parole.first())
            continue;
        int k = i;
        bool intera = true;
        for (qsizetype w = 1; w < parole.size() && intera; ++w) {
            const int j = a_destra(p, k);
            // The caption's next word stands one blank away, no further.
            intera = j >= 0 && p.parole[j].testo == parole[w] &&
                p.parole[j].box.left() - p.parole[k].box.right() < p.parole[k].box.height();
            // This may store -1, but `intera` is then false, so the loop ends and `k` is not used
            // as an index.
            k = j;
        }
        if (intera) {
            ultima = k;
            return i;
        }
    }
    return -1;
}

QString VerificaPdf::cifra(int n, const QString& didascalia, int quante) const
{
    const PaginaPdf& p = pagina(n);
    int k = -1;
    if (trova(p, didascalia.split(u' ', Qt::SkipEmptyParts), k) < 0)
        return QString();
    QStringList cifre;
    for (int w = 0; w < quante; ++w) {
        // Unlike inside a caption, no limit is set on the gap, so a figure in a distant column is
        // still found. When the line ends early, fewer than `quante` words come back.
        k = a_destra(p, k);
        if (k < 0)
            break;
        cifre << p.parole[k].testo;
    }
    return cifre.join(u' ');
}

QStringList VerificaPdf::cifre_errate(int n, const CifreAttese& attese) const
{
    QStringList errate;
    for (const auto& [didascalia, attesa] : attese) {
        // The expected text sets how many words are read: "1.234,50 EUR" asks for two. Words
        // further right are not compared, and a caption that is not found yields "", which differs
        // from any figure expected.
        const QString stampata = cifra(n, didascalia, int(attesa.split(u' ', Qt::SkipEmptyParts).size()));
        if (stampata != attesa)
            errate << QStringLiteral("pagina %1, «%2»: attesa «%3», stampata «%4»")
                          .arg(n)
                          .arg(didascalia, attesa, stampata);
    }
    return errate;
}

QString VerificaPdf::salva_pagina(int n, const QString& nome) const
{
    const QString cartella = QCoreApplication::applicationDirPath() + QStringLiteral("/pagine");
    QDir().mkpath(cartella);
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    QString base =
        (t ? QString::fromUtf8(t->test_suite_name()) + u'.' + QString::fromUtf8(t->name()) + u'_' : QString()) + nome;
    // Parameterized tests carry slashes in their names, which would otherwise be taken as folders
    // that do not exist.
    base.replace(u'/', u'_');
    const QString file = cartella + u'/' + base;
    // With -singlefile pdftoppm adds no page number to the name, only the ".png" extension, so the
    // path returned below is the one written.
    uscita_di(QStringLiteral("pdftoppm"),
              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
               QString::number(n), QStringLiteral("-l"), QString::number(n), QStringLiteral("-singlefile"), pdf_,
               file});
    return file + QStringLiteral(".png");
}

} // namespace vx_test
