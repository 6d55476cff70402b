/*
 * Runs a pick list whose title, SQL, columns and two search values come from the derived class.
 * CreateComponents() builds the grid but leaves the query closed; FormShow() binds the values and
 * opens it afresh at each showing. The answer travels in `art_codice`, emptied at each showing and
 * filled by scegli(), so the caller can tell a choice from a dismissal by that field.
 */
#include "ricerca_articoli_parte.h"

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "SqlLiteral.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "convenzioni_griglia.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

tricerca_articoli_parte::tricerca_articoli_parte(QWidget* owner, const char* titolo, QStringList sql,
                                                 std::initializer_list<vcl::definizione_colonna> colonne)
    : TBASE(owner), titolo_(QString::fromUtf8(titolo)), sql_(std::move(sql)), colonne_(colonne)
{
}

void tricerca_articoli_parte::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(titolo_);
    resize(760, 420);
    query = vcl::query(this, QStringLiteral("query"), ARC ? ARC->arcdit : nullptr, sql_.join(u'\n'));
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {8, 8, 744, 404});
    v_griglia->set_DataSource(create_ds(query));
    v_griglia->set_ReadOnly(true);
    v_griglia->Columns()->Add(colonne_);
    v_griglia->Columns()->Items(0)->Title()->set_Color(colori_griglia::lime());
    v_griglia->OnDblClick = [this](QObject*) { scegli(); };
}

void tricerca_articoli_parte::FormShow()
{
    TBASE::FormShow();
    art_codice.clear();
    // The text is a part of the code, whatever quote, backslash or
    // wildcard it holds.
    TMyConnection* ditta = query->Connection();
    // Only the text is escaped, so the outer percent signs still act as wildcards: "Ab" becomes
    // "%ab%". The escaping depends on how this connection treats backslashes, hence the question
    // to `ditta`.
    const QString modello = u'%' + db::like_literal(testo_cercato().toLower(), db::like_backslash_escape(ditta)) + u'%';
    query->Close();
    query->ParamByName(QStringLiteral("codice"))->set_AsString(parte());
    query->ParamByName(QStringLiteral("modello"))->set_AsString(modello);
    query->Open();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void tricerca_articoli_parte::scegli()
{
    // With no row there is nothing to hand back, so Enter or a double click on an empty grid
    // leaves the form open.
    if (!query->Active() || query->IsEmpty())
        return;
    art_codice = query->FieldByName(QStringLiteral("art_codice"))->AsString();
    set_ModalResult(vcl::mrOk);
    Close();
}

void tricerca_articoli_parte::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Enter on the numeric pad arrives with the keypad modifier; dropping it makes both Enter keys
    // act alike.
    const Qt::KeyboardModifiers m = shift & ~Qt::KeypadModifier;
    if (vcl::tasto_invio(key) && m == Qt::NoModifier && v_griglia->hasFocus()) {
        key = 0;
        scegli();
        return;
    }
    // Noted before the base handler runs, since `key` is passed by reference and may come back
    // changed. The visibility test below then avoids closing a form that handler has already
    // closed.
    const bool esc = key == Qt::Key_Escape && m == Qt::NoModifier;
    TBASE::FormKeyDown(key, shift);
    if (esc) {
        art_codice.clear();
        if (isVisible())
            Close();
    }
}
