/*
 * Builds the about box in code and fills it in stages. `CreateComponents` makes the controls and
 * connects their clicks, `FormCreate` sets the titles, and `FormShow` loads the logo and, if the
 * reseller's file exists, puts its lines in place of the standard ones. Clicks on the logo and the
 * link labels open web addresses through `esegui_file`.
 */
#include "QVABOUTBOX.h"

#include <QFileInfo>
#include <QFrame>

#include "DMARC.h"
#include "FormKit.h"
#include "TApplication.h"
#include "TImage.h"
#include "TPicture.h"
#include "TRzButton.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TextFile.h"
#include "esegui_file.h"
#include "paths.h"

namespace {

const QString riga_copyright = QStringLiteral("Copyright © Velmora. Tutti i diritti riservati.");
const QString riga_origine = QStringLiteral("Programma gestionale della suite Velmora");
const QString riga_sorgenti = QStringLiteral("I sorgenti del programma sono pubblicati sul sito del produttore");
const QString riga_assistenza = QStringLiteral("Assistenza tecnica: rivolgersi al proprio rivenditore");
const QString riga_vendite = QStringLiteral("Amministrazione e vendite: rivolgersi al proprio rivenditore");

const QString host_documenti_mysql = QStringLiteral("https://downloads.mysql.com");
const QString host_download_mysql = QStringLiteral("https://dev.mysql.com");

// Falls back to Qt's application name when there is no `TApplication` object to ask for a title.
QString titolo_applicazione()
{
    const vcl::TApplication* applicazione = vcl::Application();
    return applicazione ? applicazione->Title() : QCoreApplication::applicationName();
}

// The label merely looks like a link, with hand cursor, underline and blue text; the caller must
// still set its `OnClick`.
vcl::TRzLabel* collegamento(QWidget* parent, const QString& nome, const QRect& posto, const QString& testo)
{
    vcl::TRzLabel* label = vcl::componente<vcl::TRzLabel>(parent, nome, posto, testo);
    label->setCursor(Qt::PointingHandCursor);
    QFont carattere = label->font();
    carattere.setUnderline(true);
    label->setFont(carattere);
    label->set_FontColor(QColor(0, 0, 255));
    return label;
}

} // namespace

TABOUTBOX::TABOUTBOX(QWidget* owner) : TBASE(owner) {}

void TABOUTBOX::CreateComponents()
{
    TBASE::CreateComponents();
    // The box keeps its design size whatever the screens' zoom.
    risoluzione_bloccata = true;
    resize(520, 420);
    // Positions are relative to the parent, so the panel has to exist before the labels placed on
    // it. A margin of 8 on both sides leaves 504 of the form's 520.
    Panel1 = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("Panel1"), {8, 8, 504, 364});
    Comments = vcl::componente<vcl::TRzLabel>(Panel1, QStringLiteral("Comments"), {8, 8, 340, 16}, QString());
    Comments->set_WordWrap(true);
    // Created empty here; `FormCreate` writes the application's title into it.
    v_versione = vcl::componente<vcl::TRzLabel>(Panel1, QStringLiteral("v_versione"), {8, 28, 340, 20}, QString());
    Label1 = vcl::componente<vcl::TRzLabel>(Panel1, QStringLiteral("Label1"), {8, 52, 340, 16}, riga_copyright);
    Label2 = vcl::componente<vcl::TRzLabel>(Panel1, QStringLiteral("Label2"), {8, 72, 340, 16}, riga_origine);
    Label4 = collegamento(Panel1, QStringLiteral("Label4"), {8, 92, 340, 16}, riga_sorgenti);
    label5 = vcl::componente<vcl::TRzLabel>(Panel1, QStringLiteral("label5"), {8, 112, 340, 16}, riga_assistenza);
    label6 = vcl::componente<vcl::TRzLabel>(Panel1, QStringLiteral("label6"), {8, 132, 340, 16}, riga_vendite);
    RzLabel1 = vcl::componente<vcl::TRzLabel>(
        Panel1, QStringLiteral("RzLabel1"), {8, 180, 488, 16},
        QStringLiteral("Il programma utilizza, per l'archiviazione delle informazioni, il database "
                       "MySQL nella versione Community"));
    RzLabel2 = vcl::componente<vcl::TRzLabel>(
        Panel1, QStringLiteral("RzLabel2"), {8, 200, 488, 16},
        QStringLiteral("La versione Community di MySQL è rilasciata con licenza Open Source GPL"));
    RzLabel3 = vcl::componente<vcl::TRzLabel>(
        Panel1, QStringLiteral("RzLabel3"), {8, 220, 488, 16},
        QStringLiteral("La licenza GPL prevede che sia messa a disposizione degli utilizzatori, "
                       "unitamente ai sorgenti"));
    RzLabel4 = vcl::componente<vcl::TRzLabel>(
        Panel1, QStringLiteral("RzLabel4"), {8, 240, 488, 16},
        QStringLiteral("Il link alla licenza ed ai sorgenti è riportato di seguito:"));
    RzLabel5 = collegamento(Panel1, QStringLiteral("RzLabel5"), {8, 264, 200, 16}, QStringLiteral("Licenza GPL MySQL"));
    RzLabel6 = collegamento(Panel1, QStringLiteral("RzLabel6"), {8, 284, 200, 16}, QStringLiteral("Sorgenti MySQL"));
    cornice_logo = vcl::componente<QFrame>(Panel1, QStringLiteral("cornice_logo"), {356, 8, 140, 140});
    cornice_logo->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The image sits 2 inside the 140 by 140 frame on every side, which leaves 136 by 136 and
    // keeps the frame's border visible.
    Image1 = vcl::componente<vcl::TImage>(cornice_logo, QStringLiteral("Image1"), {2, 2, 136, 136});
    Image1->setCursor(Qt::PointingHandCursor);
    // Together the two settings fit a logo of another size to the square without distorting it.
    Image1->set_Stretch(true);
    Image1->set_Proportional(true);
    // Centred on the form: (520 - 75) / 2 is 222.5, taken as 222.
    OKButton = vcl::componente<vcl::TRzButton>(this, QStringLiteral("OKButton"), {222, 384, 75, 25});
    OKButton->setText(QStringLiteral("OK"));
    OKButton->set_Default(true);

    // The handlers capture this form, so they must not be called after it is gone.
    OKButton->OnClick = [this](QObject* s) { OKButtonClick(s); };
    Image1->OnClick = [this](QObject* s) { Image1Click(s); };
    Label4->OnClick = [this](QObject* s) { Label4Click(s); };
    RzLabel5->OnClick = [this](QObject* s) { RzLabel5Click(s); };
    RzLabel6->OnClick = [this](QObject* s) { RzLabel6Click(s); };
}

void TABOUTBOX::FormCreate()
{
    TBASE::FormCreate();
    const QString titolo = titolo_applicazione();
    v_versione->set_Caption(titolo);
    set_Caption(titolo);
    // The tooltip shows the address that a click on the logo opens.
    Image1->setToolTip(ARC->messaggi.indirizzo_web);
}

void TABOUTBOX::FormShow()
{
    TBASE::FormShow();
    // With `codice` set to "fisso" the box keeps its standard texts: neither the logo nor the
    // reseller's file is loaded.
    if (codice.toString() == QStringLiteral("fisso"))
        return;
    Image1->Picture()->LoadFromFile(ARC->messaggi.file_logo);
    // The file is named after the program with ".pers" added. It is optional, and without it the
    // texts from `CreateComponents` stay.
    const QString rivenditore = ARC->programma.nome_programma + QStringLiteral(".pers");
    if (QFileInfo::exists(paths::native(rivenditore)))
        leggi_righe_rivenditore(rivenditore);
}

void TABOUTBOX::leggi_righe_rivenditore(const QString& file)
{
    // Clearing the five labels first means a file with fewer than four lines leaves blanks rather
    // than a mix with the standard texts. `Label1` is not among the destinations, so it stays
    // empty once a reseller's file is read.
    for (vcl::TRzLabel* label : {Label1, Label2, Label4, label5, label6})
        label->set_Caption(QString());
    vcl::TRzLabel* const destinazioni[] = {Label2, Label4, label5, label6};
    vcl::TextFileReader testo(file);
    // Lines beyond the fourth are read and left out.
    for (int riga = 0; !testo.Eof(); ++riga) {
        const QString linea = testo.ReadLn();
        // The test keeps the index within the four destinations: in a file of six lines, numbers 0
        // to 3 are shown, while 4 and 5 are read and dropped.
        if (riga < 4)
            destinazioni[riga]->set_Caption(linea);
    }
    testo.Close();
}

void TABOUTBOX::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The base class handles the key first and receives it by reference, so the test below sees
    // any change it makes.
    TBASE::FormKeyDown(key, shift);
    if (key == Qt::Key_Escape)
        Close();
}

void TABOUTBOX::OKButtonClick(QObject*) { Close(); }

void TABOUTBOX::Image1Click(QObject*) { esegui_file(ARC->messaggi.indirizzo_web); }

// Opens the same address as the logo, even when the reseller's file has replaced the label's text.
void TABOUTBOX::Label4Click(QObject*) { esegui_file(ARC->messaggi.indirizzo_web); }

// The address is built at the click, from the MySQL version held in `ARC` at that moment.
void TABOUTBOX::RzLabel5Click(QObject*) { esegui_file(indirizzo_licenza_mysql(ARC->programma.versione_mysql)); }

void TABOUTBOX::RzLabel6Click(QObject*) { esegui_file(indirizzo_sorgenti_mysql()); }

// The first three characters of the version pick the licence document: "1.2.3" gives "1.2", and so
// a name beginning "mysqld-1.2".
QString TABOUTBOX::indirizzo_licenza_mysql(const QString& versione_mysql)
{
    return host_documenti_mysql + QStringLiteral("/docs/licenses/mysqld-") + versione_mysql.left(3) +
        QStringLiteral("-gpl-en.pdf");
}

// Leads to the general download page, so unlike the licence address it needs no version.
QString TABOUTBOX::indirizzo_sorgenti_mysql() { return host_download_mysql + QStringLiteral("/downloads/mysql/"); }

// Registers the form's class under its name; this must run before the form is asked for by that
// name.
void inizializza_QVABOUTBOX() { vcl::register_form<TABOUTBOX>(QStringLiteral("TABOUTBOX")); }
