#pragma once
// "VISEQU": an article's equivalences as a tree that grows as its nodes are
// opened: under each article the articles that can replace it. The caller
// puts the article into `codice`, shows the window modally and reads
// `codice` back: the chosen equivalent, or the article unchanged.
#include <QMetaType>
#include <QString>

#include "QVFORMBASE.h"

class QTreeWidgetItem;
class TMyQuery_vx;
class trzedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzPanel;
class TRzTreeView;
using TTreeNode = QTreeWidgetItem;
} // namespace vcl

// What a node of the tree stands for: an article and one of its equivalents.
struct TNodo {
    QString articolo;
    QString equivalente;
};
Q_DECLARE_METATYPE(TNodo)

class TVISEQU : public TFORMBASE {
    Q_OBJECT
public:
    explicit TVISEQU(QWidget* owner = nullptr);

    // Whether an article has equivalents of its own.
    TMyQuery_vx* query_figlio = nullptr;
    // The article's description.
    TMyQuery_vx* art = nullptr;
    // One level: the equivalents of an article.
    TMyQuery_vx* livello = nullptr;

    vcl::TRzPanel* pannello_testata = nullptr;
    trzedit_vx* v_art_codice = nullptr;
    trzedit_vx* v_art_descrizione = nullptr;
    vcl::TRzTreeView* v_griglia = nullptr;
    vcl::TRzBitBtn* Button1 = nullptr;
    vcl::TRzBitBtn* Button2 = nullptr;
    vcl::TRzBitBtn* Button3 = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);
    void v_grigliaExpanding(QObject* sender, vcl::TTreeNode* node, bool& allow);
    void v_grigliaCollapsing(QObject* sender, vcl::TTreeNode* node, bool& allow);

    static TNodo nodo(const vcl::TTreeNode* node);

private:
    // The equivalents of `articolo` as children of `padre` (nullptr: the
    // first level). A node whose equivalent is already above it gets no
    // expand mark, so that a cycle of equivalences ends.
    void carica_livello(vcl::TTreeNode* padre, const QString& articolo);
    bool ha_equivalenti(const QString& articolo);
    bool tra_gli_antenati(const vcl::TTreeNode* padre, const QString& equivalente) const;
    void aggiorna_immagine(vcl::TTreeNode* node) const;
    void seleziona();
    QString articolo() const { return codice.toString(); }
};

void inizializza_QVVISEQU();
