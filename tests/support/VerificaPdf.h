#pragma once
// A printed PDF read as its reader sees it: the words of every page with
// their boxes (pdftotext -bbox), the faults a reader would notice (two words
// on top of each other, a word in the margin or off the paper), the figure
// printed beside a caption, and page 1 saved as a picture beside the test's
// output so that a reviewer can look at it.
#include <QList>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace vx_test {

struct ParolaPdf {
    QString testo;
    // In points from the page's top left corner.
    QRectF box;
};

struct PaginaPdf {
    QSizeF dimensioni;
    QList<ParolaPdf> parole;
};

// Caption, expected figure: the words printed right of the caption on its
// line, joined by one blank.
using CifreAttese = QList<QPair<QString, QString>>;

class VerificaPdf {
public:
    // Reads `pdf`; `margine` is the least room, in points, every word keeps
    // from the paper's edges.
    explicit VerificaPdf(const QString& pdf, double margine = 14);

    int pagine() const { return int(pagine_.size()); }
    // Page `n`, counting from 1.
    const PaginaPdf& pagina(int n) const;
    // The words of page `n` in reading order (top to bottom, then left to
    // right), joined by blanks.
    QString testo(int n) const;

    // Every fault of the whole document, one line each: words whose boxes
    // overlap, words outside the margins. Empty: none.
    QStringList difetti() const;
    // The words printed right of `didascalia` on page `n`, as many as
    // `quante`; "" when the caption is not printed there.
    QString cifra(int n, const QString& didascalia, int quante = 1) const;
    // Each caption whose figure on page `n` differs from the expected one.
    QStringList cifre_errate(int n, const CifreAttese& attese) const;

    // Page `n` as a PNG at 60 dpi in the folder "pagine" beside the test
    // executable, named after the running test and `nome`; its path.
    QString salva_pagina(int n, const QString& nome) const;

private:
    // The index of the first word of `didascalia` on the page, the index of
    // its last word in `ultima`; -1 when it is not printed.
    int trova(const PaginaPdf& p, const QStringList& parole, int& ultima) const;

    QString pdf_;
    double margine_;
    QList<PaginaPdf> pagine_;
};

} // namespace vx_test
