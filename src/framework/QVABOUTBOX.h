#pragma once
// The about box: the application title, the logo leading to the web address,
// the program's lines (or a reseller's four from the file nome_programma +
// ".pers" of the current folder) and the database's licence and source links.
// The launcher parameter "fisso" asks for the plain box: no logo, no
// reseller lines.
#include "QVBASE.h"

class QFrame;
namespace vcl {
class TImage;
class TRzButton;
class TRzLabel;
class TRzPanel;
} // namespace vcl

class TABOUTBOX : public TBASE {
    Q_OBJECT
public:
    explicit TABOUTBOX(QWidget* owner = nullptr);

    vcl::TRzPanel* Panel1 = nullptr;
    vcl::TRzLabel* Comments = nullptr;
    vcl::TRzLabel* v_versione = nullptr;
    vcl::TRzLabel* Label1 = nullptr; // copyright
    vcl::TRzLabel* Label2 = nullptr; // origin
    vcl::TRzLabel* Label4 = nullptr; // where the source is published
    vcl::TRzLabel* label5 = nullptr; // technical support
    vcl::TRzLabel* label6 = nullptr; // administration and sales
    vcl::TRzLabel* RzLabel1 = nullptr;
    vcl::TRzLabel* RzLabel2 = nullptr;
    vcl::TRzLabel* RzLabel3 = nullptr;
    vcl::TRzLabel* RzLabel4 = nullptr;
    vcl::TRzLabel* RzLabel5 = nullptr; // "Licenza GPL MySQL"
    vcl::TRzLabel* RzLabel6 = nullptr; // "Sorgenti MySQL"
    QFrame* cornice_logo = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TRzButton* OKButton = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void OKButtonClick(QObject* sender);
    void Image1Click(QObject* sender);
    void Label4Click(QObject* sender);
    void RzLabel5Click(QObject* sender);
    void RzLabel6Click(QObject* sender);

    // The address of the database's licence for the server version text:
    // its first three characters name the document ("8.0.33" -> "8.0").
    static QString indirizzo_licenza_mysql(const QString& versione_mysql);
    static QString indirizzo_sorgenti_mysql();

private:
    void leggi_righe_rivenditore(const QString& file);
};

// Registers TABOUTBOX by name.
void inizializza_QVABOUTBOX();
