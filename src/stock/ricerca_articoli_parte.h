#pragma once
// What the two article searches by a party's own code share: the party
// and the text given, the read-only grid of the codes that contain the
// text (compared in lower case, every character of it literally), Enter or
// a double click handing the row's article back, Esc handing none.
#include <QString>
#include <QStringList>
#include <vector>

#include "QVBASE.h"
#include "TDBGridColumns.h"

class TMyQuery_vx;
class trzdbgrid_vx;

class tricerca_articoli_parte : public TBASE {
    Q_OBJECT
public:
    // Out: the article chosen, empty when none was.
    QString art_codice;

    TMyQuery_vx* query = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

protected:
    // `sql` binds :codice (the party) and :modello (the text as a pattern).
    tricerca_articoli_parte(QWidget* owner, const char* titolo, QStringList sql,
                            std::initializer_list<vcl::definizione_colonna> colonne);

    // The party and the text to search, from the derived class's fields.
    virtual QString parte() const = 0;
    virtual QString testo_cercato() const = 0;

private:
    QString titolo_;
    QStringList sql_;
    std::vector<vcl::definizione_colonna> colonne_;
    void scegli();
};
