/*
 * Books the seconds of work of one production-order phase day by day, and refuses changes
 * according to the state of that phase. The header query in tabella_righe loads the phase by its
 * id, and situazione_fase reads the state from there. assegna_codice packs the id and the date
 * into `codice`, which inizializza_record unpacks into a new row, so both must keep the same
 * order. New days are judged in leggi_record, while changes and deletes are judged in
 * controllo_edit and controllo_cancella.
 */
#include "QVGESOPCDATFAS.h"

#include "DMARC.h"
#include "AlignControls.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "codice_obbligato.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// A planned date of the header as the suite shows a date-time: the date
// alone at midnight, empty when missing.
const char* const opcdatfas_data_testata = "ifnull(case when time(%1) = '00:00:00' then date_format(%1, '%d/%m/%Y') "
                                           "else date_format(%1, '%d/%m/%Y %H:%i:%s') end, '')";

// Gives an SQL expression, not a date. arg() replaces each %1 with the column name and leaves %d,
// %m, %Y, %H, %i and %s for MySQL, because no digit follows their percent sign.
QString opcdatfas_data(const char* colonna)
{
    return QString::fromLatin1(opcdatfas_data_testata).arg(QLatin1String(colonna));
}

} // namespace

TGESOPCDATFAS::TGESOPCDATFAS(QWidget* owner) : TGESGRI(owner) {}

void TGESOPCDATFAS::CreateComponents()
{
    TGESGRI::CreateComponents();
    set_Caption(QStringLiteral("date lavoro fase"));
    Label1->set_Caption(QStringLiteral("fase"));
    v_codice_base->set_DataField(QStringLiteral("id"));
    lbl_situazione_base = vcl::componente<vcl::TRzLabel>(pannello_codice_base, QStringLiteral("lbl_situazione_base"),
                                                         {8, 38, 80, 16}, QStringLiteral("situazione"));
    // Bound to the header's data source, so it shows the state of the phase and not a value of the
    // day row.
    v_situazione_base = vcl::componente_dati<trzdbeditdescrizione_vx>(
        pannello_codice_base, QStringLiteral("v_situazione_base"), tabella_righe_ds, QStringLiteral("situazione"),
        {92, 34, 130, 24});
    v_situazione_base->set_ReadOnly(true);
    v_descrizione_base->resize(480, v_descrizione_base->height());

    // The alignment is released first; an aligned grid would have its size set by the panel and
    // not by the next line.
    vcl::set_align(v_griglia, vcl::alNone);
    v_griglia->setGeometry(0, 0, 600, 180);
    v_griglia->Columns()->Add(QStringLiteral("data"), QStringLiteral("data"), 100);
    v_griglia->Columns()->Add(QStringLiteral("secondi"), QStringLiteral("tempo impegnato (secondi)"), 160);
    // Whole seconds.
    v_griglia->Columns()->Items(1)->set_DisplayFormat(QStringLiteral("0"));

    lbl_data = vcl::componente<vcl::TRzLabel>(pannello_codice, QStringLiteral("lbl_data"), {8, 190, 60, 16},
                                              QStringLiteral("data"));
    v_data = vcl::componente_dati<trzdbdatetimeedit_vx>(pannello_codice, QStringLiteral("v_data"), tabella_ds,
                                                        QStringLiteral("data"), {70, 186, 100, 24});
    v_data->OnExit = [this](QObject* s) { v_dataExit(s); };
    lbl_secondi = vcl::componente<vcl::TRzLabel>(tab_pagina1, QStringLiteral("lbl_secondi"), {8, 10, 170, 16},
                                                 QStringLiteral("tempo impegnato (secondi)"));
    v_secondi = vcl::componente_dati<trzdbnumericedit_vx>(tab_pagina1, QStringLiteral("v_secondi"), tabella_ds,
                                                          QStringLiteral("secondi"), {180, 8, 110, 24});
    v_secondi->set_decimalplaces(0);
    v_secondi->set_DisplayFormat(QStringLiteral("0"));
}

void TGESOPCDATFAS::imposta_archivio()
{
    TGESGRI::imposta_archivio();
    programma_stampa = QStringLiteral("nessuno");
    codice_base_tipo = QStringLiteral("numero");
    // One day is found by phase and date, the same pair that assegna_codice puts in `codice`.
    tabella->SQL().set_Text(QStringLiteral("select *\r\nfrom opcdatfas\r\nwhere id_opc = :id_opc and data = :data"));
    // In MySQL concat gives null as soon as one part is null. The phase description and the two
    // dates are therefore wrapped in ifnull, so a phase without dates still shows its code and
    // name.
    tabella_righe->SQL().set_Text(
        QStringLiteral("select opc.id, opc.situazione, concat('fase ', trim(opc.fas_codice), ' ', "
                       "trim(ifnull(fas.descrizione, '')), '  -  ', ") +
        opcdatfas_data("opc.data_ora_inizio") + QStringLiteral(", ' - ', ") + opcdatfas_data("opc.data_ora_fine") +
        QStringLiteral(") descrizione\r\nfrom opc\r\nleft join fas on fas.codice = opc.fas_codice\r\n"
                       "where opc.id = :id"));
    query_codice_base->SQL().set_Text(QStringLiteral("select id from opc where id = :id"));
    testo_query = QStringLiteral("select opcdatfas.*\r\nfrom opcdatfas\r\nwhere id_opc = :parametro");
    ordinamento = QStringLiteral("data");
}

QString TGESOPCDATFAS::situazione_fase() const
{
    // A closed header or a missing column gives an empty text. That is neither "inserita" nor
    // "completata", so controllo_edit and controllo_cancella refuse while leggi_record lets a new
    // day through.
    const TField* s = tabella_righe->Active() ? tabella_righe->FindField(QStringLiteral("situazione")) : nullptr;
    return s ? s->AsString() : QString();
}

void TGESOPCDATFAS::assegna_codice()
{
    TGESGRI::assegna_codice();
    // Position 0 is the phase and position 1 the date; inizializza_record reads them by these
    // positions.
    codice = QVariantList{v_codice_base->Text(), v_data->Date()};
}

void TGESOPCDATFAS::inizializza_record()
{
    // The day row belongs to the phase of the header; the key as read, the
    // edits already show the new empty row.
    const QVariantList chiave = codice.toList();
    tabella->FieldByName(QStringLiteral("id_opc"))->set_AsInteger(chiave.value(0).toInt());
    tabella->FieldByName(QStringLiteral("data"))->set_AsDate(chiave.value(1).toDate());
}

void TGESOPCDATFAS::controllo_data()
{
    // Runs both when the date field is left and again from controllo_codice, so a code confirmed
    // without leaving the field is checked too.
    if (!controllo || v_data->Date().isValid())
        return;
    mostra_messaggio(2, QStringLiteral("data"));
    fuoco_campo_rifiutato(v_data);
    vcl::Abort();
}

void TGESOPCDATFAS::v_dataExit(QObject*) { controllo_data(); }

void TGESOPCDATFAS::controllo_codice()
{
    TGESGRI::controllo_codice();
    controllo_data();
}

void TGESOPCDATFAS::leggi_record()
{
    TGESGRI::leggi_record();
    // Only a new day is stopped here; an existing one of a completed phase can still be read and
    // shown.
    if (tabella->State() != dsInsert || situazione_fase() != QStringLiteral("completata"))
        return;
    mostra_messaggio(0, QStringLiteral("le fasi già completate non possono essere variate"));
    // The new row is dropped before the code is enabled again, so no half-made record stays open
    // behind the key. Abort then stops the steps that would follow the reading.
    tabella->Cancel();
    abilita_codice();
    vcl::Abort();
}

void TGESOPCDATFAS::controllo_edit()
{
    TGESGRI::controllo_edit();
    // Stricter than the test for a new day: with the phase "iniziata" a day can be added, but an
    // existing one can be neither changed nor deleted.
    if (situazione_fase() == QStringLiteral("inserita"))
        return;
    mostra_messaggio(0, QStringLiteral("le fasi già movimentate non possono essere variate"));
    controllo_cancella_edit = false;
}

void TGESOPCDATFAS::controllo_cancella()
{
    TGESGRI::controllo_cancella();
    if (situazione_fase() == QStringLiteral("inserita"))
        return;
    mostra_messaggio(0, QStringLiteral("le fasi già movimentate non possono essere variate"));
    controllo_cancella_edit = false;
}

// Ties the class to its name as text, so the form can be created from that name.
void inizializza_QVGESOPCDATFAS() { vcl::register_form<TGESOPCDATFAS>(QStringLiteral("TGESOPCDATFAS")); }
