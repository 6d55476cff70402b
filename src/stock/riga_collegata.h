#pragma once
// The row of the linked movement that follows a stored stock movement row:
// looked for (and the user told) when the row is opened for change or
// deletion, then brought into line with the stored row, or deleted with it,
// only while it still is what the row was.
#include <QString>
#include <QtGlobal>
#include <memory>

class TGESMOV;
class TMyQuery_vx;

class triga_collegata {
public:
    explicit triga_collegata(TGESMOV& schermata);
    ~triga_collegata();
    Q_DISABLE_COPY(triga_collegata)

    // What the changed row was when stored: the linked row must still match.
    struct riga_memorizzata {
        QString art_codice;
        double quantita = 0, importo = 0;
    };

    // The linked movement of the screen's document, for its current row.
    void cerca();
    // The same, unless already found for the current row.
    void cerca_per_riga();
    // The linked row follows the stored row, or goes with it (`cancella`);
    // then nothing is linked until the next search.
    void segui(const riga_memorizzata& vecchia, bool cancella);
    void azzera();
    // The linked movement, 0 when none.
    int progressivo() const { return progressivo_; }

private:
    TGESMOV& schermata_;
    std::unique_ptr<TMyQuery_vx> collegato_;
    int progressivo_ = 0, progressivo_origine_ = 0, riga_origine_ = 0;

    bool coincide(const riga_memorizzata& vecchia) const;
    void cancella_riga() const;
    void aggiorna_riga() const;
};
