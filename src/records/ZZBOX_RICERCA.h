#pragma once
// The in-screen search of the record screens: the word of the search box is
// looked for in the names and hints (check boxes: captions too) of the
// visible data-aware inputs of a page control; the matches are visited one
// at a time, each framed in purple on its page brought to the front, with
// its name and hint in a side label and a "n di m" counter. The object owns
// none of the controls: the screen does.
#include <QList>
#include <QPointer>
#include <QString>

class QWidget;
namespace vcl {
class TRzLabel;
class TRzPanel;
class TRzPageControl;
class TRzSpinButtons;
class TRzToolButton;
class TSearchBox;
class TRzTabSheet;
} // namespace vcl

class tbox_ricerca {
public:
    tbox_ricerca();
    ~tbox_ricerca();
    tbox_ricerca(const tbox_ricerca&) = delete;
    tbox_ricerca& operator=(const tbox_ricerca&) = delete;

    vcl::TSearchBox* barra_ricerca() const { return fbarra_ricerca; }
    void set_barra_ricerca(vcl::TSearchBox* v) { fbarra_ricerca = v; }
    vcl::TRzPanel* pannello_ricerca() const { return fpannello_ricerca; }
    void set_pannello_ricerca(vcl::TRzPanel* v) { fpannello_ricerca = v; }
    vcl::TRzSpinButtons* btn_naviga() const { return fbtn_naviga; }
    void set_btn_naviga(vcl::TRzSpinButtons* v) { fbtn_naviga = v; }
    vcl::TRzLabel* lbl_indice() const { return flbl_indice; }
    void set_lbl_indice(vcl::TRzLabel* v) { flbl_indice = v; }
    QWidget* btn_cancella_ricerca() const { return fbtn_cancella_ricerca; }
    void set_btn_cancella_ricerca(QWidget* v) { fbtn_cancella_ricerca = v; }
    vcl::TRzLabel* lbl_hint() const { return flbl_hint; }
    void set_lbl_hint(vcl::TRzLabel* v) { flbl_hint = v; }
    vcl::TRzPageControl* tab() const { return ftab; }
    void set_tab(vcl::TRzPageControl* v) { ftab = v; }

    // Searches the page control again and shows the first match.
    void ricerca();
    // The next match; after the last, the first.
    void avanza_risultato();
    // The previous match; before the first, the last.
    void arretra_risultato();
    // Empties the box, the hint and the matches; nothing stays framed.
    void reset();

    QWidget* componente_selezionato() const { return fcomponente_selezionato; }
    const QList<QPointer<QWidget>>& risultati() const { return frisultati; }
    int indice_risultato() const { return findice_risultato; }

private:
    void cerca_componenti(QWidget* contenitore, const QString& testo);
    void mostra_risultato();
    void ripristina_selezionato();
    static vcl::TRzTabSheet* pagina_componente(QWidget* componente);

    vcl::TSearchBox* fbarra_ricerca = nullptr;
    vcl::TRzPanel* fpannello_ricerca = nullptr;
    vcl::TRzSpinButtons* fbtn_naviga = nullptr;
    vcl::TRzLabel* flbl_indice = nullptr;
    QWidget* fbtn_cancella_ricerca = nullptr;
    vcl::TRzLabel* flbl_hint = nullptr;
    vcl::TRzPageControl* ftab = nullptr;
    QPointer<QWidget> fcomponente_selezionato;
    QList<QPointer<QWidget>> frisultati;
    int findice_risultato = 0;
};
