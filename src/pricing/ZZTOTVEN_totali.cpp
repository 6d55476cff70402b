// The professional amounts, the VAT of each VAT-summary row, the split
// payment and the header totals of the sales totals engine.
#include "ZZTOTVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "query_vx.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kMovimentoNormale = QStringLiteral("normale");

bool si(const QString& valore) { return valore == QLatin1String("si"); }

double lordo(const TDataSet& riga)
{
    double importo = netto_riga_iva(riga);
    for (const char* campo :
         {"importo_cassa_professionisti", "importo_extra", "importo_trasporto", "importo_bollo", "importo_incasso"})
        importo += riga.numero(campo);
    return importo;
}

// The amounts whose all being 0 makes a VAT-summary row empty.
constexpr const char* kImportiRiga[] = {"importo",
                                        "importo_imponibile_trasporto",
                                        "importo_sconto",
                                        "importo_sconto_cassa",
                                        "importo_sconto_percentuale",
                                        "importo_trasporto",
                                        "importo_bollo",
                                        "importo_incasso",
                                        "importo_extra",
                                        "importo_imponibile",
                                        "importo_iva",
                                        "importo_iva_rettifica",
                                        "importo_cassa_professionisti"};

// Every amount of the summary as its DECIMAL(18,6) column keeps it: a
// read of the rows would give back the very values they hold.
bool importi_come_registrati(TDataSet& iva)
{
    for (iva.First(); !iva.Eof(); iva.Next())
        for (int i = 0; i < iva.FieldCount(); ++i) {
            const TField* campo = iva.Fields(i);
            if (campo->DataType() != ftFloat || campo->IsNull())
                continue;
            if (!come_a_sei_decimali(campo->AsFloat()))
                return false;
        }
    return true;
}

// A value of a header that its column keeps as it is held: an amount of
// at most six decimals where the column has them (the headers'
// DECIMAL(18,6), 20 wide; their DECIMAL(18,0) keep whole numbers only), a
// text that fits without trailing blanks (a read trims them), a date or a
// whole number. Anything else is read back. A value read from the server
// is always one of them.
bool valore_come_registrato(const TField& campo)
{
    switch (campo.DataType()) {
    case ftFloat: {
        const double importo = campo.AsFloat();
        constexpr int kLarghezzaSeiDecimali = 20; // 18 digits, the sign and the point
        // Most of a header's amounts are zero: no need of the text check.
        if (importo == 0)
            return true;
        return come_a_sei_decimali(importo) && std::abs(importo) < 1e12 &&
            (campo.Size() >= kLarghezzaSeiDecimali || importo == std::floor(importo));
    }
    case ftString:
    case ftWideString: {
        const QString& testo = campo.AsString();
        return testo.size() <= campo.Size() && !testo.endsWith(u' ');
    }
    case ftDate:
    case ftSmallint:
    case ftInteger:
    case ftLargeint: return true;
    default: return false;
    }
}

// The same value to store: both NULL, or of one type and equal.
bool stesso_valore(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.metaType() == b.metaType() && a == b;
}

// An update of a column to NULL may leave the server's implicit default;
// a new row's NULL is its column's default or its id.
bool campo_come_registrato(const TField& campo, bool in_modifica)
{
    return campo.IsNull() ? !in_modifica || campo.OldValue().isNull() : valore_come_registrato(campo);
}

void aggiungi(TDataSet& testata, const char* campo, double importo)
{
    scrivi_campo(testata, campo, arrotonda_importo(testata.numero(campo) + importo));
}

} // namespace

void TTOTVEN::scrivi_testata(const char* campo, const QVariant& valore)
{
    TField* colonna = ven->FieldByLiteral(campo);
    // A new row names in its insert only the columns written.
    if (ven->State() == dsEdit && stesso_valore(colonna->Value(), valore))
        return;
    colonna->set_Value(valore);
    if (std::find(scritti_testata_.begin(), scritti_testata_.end(), colonna) == scritti_testata_.end())
        scritti_testata_.push_back(colonna);
}

void TTOTVEN::aggiungi_testata(const char* campo, double importo)
{
    scrivi_testata(campo, arrotonda_importo(ven->numero(campo) + importo));
}

void TTOTVEN::importi_professionisti(const QString& tipo_documento, int progressivo)
{
    importo_cassa_professionisti = importo_enasarco = importo_ritenuta = 0;
    if (!si(ven->testo("fattura_professionisti")))
        return;
    if (ven->testo("ritenuta_manuale") != QLatin1String("no")) {
        importo_cassa_professionisti = ven->numero("importo_cassa_professionisti");
        importo_enasarco = ven->numero("importo_enasarco");
        importo_ritenuta = ven->numero("importo_ritenuta");
    } else {
        totale = 0;
        for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next())
            if (ven_iva->testo("tipo_movimento") == kMovimentoNormale &&
                memo_tiv->apri(tiv, QString(), {{"codice", ven_iva->testo("tiv_codice")}}) &&
                si(tiv->testo("soggetto_ritenuta")))
                totale = arrotonda_importo(totale + netto_riga_iva(*ven_iva));
        importo_cassa_professionisti = arrotonda_importo(ven->numero("percentuale_cassa_professionist") * totale / 100);
        if (si(campo_ditta(QStringLiteral("cassa_profess_soggetta_ritenuta"))))
            totale = arrotonda_importo(totale + importo_cassa_professionisti);
        const bool fattura_o_nota = tipo_documento.left(7) == QLatin1String("fattura") ||
            tipo_documento == QLatin1String("nota credito");
        if (si(ven->testo("soggetto_addebito_enasarco")) && fattura_o_nota) {
            const QString aliquota = si(campo_ditta(QStringLiteral("persona_fisica")))
                ? QStringLiteral("tea.percentuale_enasarco_agente_01")
                : QStringLiteral("tea.enasarco_agente");
            auto enasarco = db::query(
                connessione_,
                QStringLiteral("select sum(round(%1 * fvr.importo / 100, 2)) importo_cassa\n \nfrom fvr \ninner join "
                               "tea on tea.codice = fvr.tea_codice \nwhere fvr.progressivo = :progressivo and "
                               "fvr.soggetto_addebito_enasarco = 'si'")
                    .arg(aliquota));
            enasarco->apri({{"progressivo", progressivo}});
            importo_enasarco += enasarco->numero("importo_cassa");
        }
        const QString ritenuta = ven->testo("tpe_codice");
        if (!ritenuta.isEmpty() && tpe->apri({{"codice", ritenuta}})) {
            const double esente = arrotonda_importo(tpe->numero("abbattimento_irpef") * totale / 100);
            importo_ritenuta = arrotonda_importo(tpe->numero("percentuale_ritenuta") * (totale - esente) / 100);
        }
    }
    if (arrotonda_importo(importo_cassa_professionisti) == 0)
        return;
    if (!trova_o_aggiungi_riga_iva(*ven_iva, progressivo, ven->testo("tiv_codice_cassa_professionisti"),
                                   kMovimentoNormale))
        return;
    ven_iva->Edit();
    aggiungi(*ven_iva, "importo_cassa_professionisti", importo_cassa_professionisti);
    ven_iva->Post();
}

void TTOTVEN::calcola_imponibile_iva()
{
    const bool iva_inclusa = ven->testo("listino_con_iva") != QLatin1String("no");
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next()) {
        if (!memo_tiv->apri(tiv, QString(), {{"codice", ven_iva->testo("tiv_codice")}}))
            continue;
        const double percentuale = tiv->numero("percentuale");
        scrivi_imponibile_iva(*ven_iva, lordo(*ven_iva), percentuale, iva_inclusa);
    }
}

void TTOTVEN::azzera_testata()
{
    for (const char* campo :
         {"importo_totale", "importo_totale_imponibile", "importo_totale_iva", "importo_sconto_finale",
          "importo_sconto", "importo_sconto_cassa", "importo_spese_extra", "importo_spese_trasporto", "importo_bollo",
          "importo_spese_incasso", "importo_cassa_professionisti", "importo_merce"})
        scrivi_testata(campo, 0.0);
    scrivi_testata("importo_enasarco", importo_enasarco);
    scrivi_testata("importo_ritenuta", importo_ritenuta);
    // The zeros stay in the edit for the totals' own post: between here and
    // there nothing reads the header from the server, and every total is
    // summed again from these zeros, so writing them first changed nothing.
}

bool TTOTVEN::riepilogo_tenuto()
{
    if (ven_iva->IsEmpty())
        return false;
    ven_iva->First();
    return ven_iva->RecordCount() == int(ven_iva->numero("righe_riepilogo")) && importi_come_registrati(*ven_iva);
}

// The last row of a document is kept even when empty.
bool TTOTVEN::elimina_righe_vuote(bool tenuto)
{
    if (tenuto) {
        bool vuote = false;
        for (ven_iva->First(); !vuote && !ven_iva->Eof(); ven_iva->Next())
            vuote = riga_iva_vuota(*ven_iva, kImportiRiga);
        if (!vuote)
            return false;
    }
    const quint64 scritture = connessione_->Writes();
    elimina_righe_iva_vuote(*iva_delete, kImportiRiga);
    return connessione_->Writes() != scritture;
}

bool TTOTVEN::split_payment_attivo() const
{
    return si(testata_presa_ ? split_payment_testata_ : ven->testo("split_payment")) &&
        !campo_ditta(QStringLiteral("tiv_codice_storno_enti_pubblici")).isEmpty();
}

// The VAT a public body pays directly goes, negative, on the reversal code.
double TTOTVEN::storno_split_payment(int progressivo, bool rileggi)
{
    if (rileggi) {
        ven_iva->Close();
        ven_iva->Open();
        scritture_riepilogo_ = connessione_->Writes();
    }
    if (!split_payment_attivo())
        return 0;
    tabella_split.assign(static_cast<size_t>(ven_iva->RecordCount()), record_split{});
    double totale_split = 0;
    size_t k = 0;
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next(), ++k) {
        if (ven_iva->testo("tipo_movimento") == QLatin1String("sconto merce"))
            continue;
        const double iva = ven_iva->numero("importo_iva") + ven_iva->numero("importo_iva_rettifica");
        totale_split += iva;
        tabella_split[k].totale_iva_pa += iva;
        tabella_split[k].tiv_codice_pa = ven_iva->testo("tiv_codice_split_payment_cli");
    }
    if (arrotonda_importo(totale_split) == 0)
        return 0;
    imposta_testo(*ven_iva_split,
                  QStringLiteral("select * from %1 where progressivo = %2").arg(tabelle_.iva).arg(progressivo));
    ven_iva_split->Open();
    storna_iva_split(*ven_iva_split, progressivo, tabella_split,
                     campo_ditta(QStringLiteral("tiv_codice_storno_enti_pubblici")));
    return totale_split;
}

void TTOTVEN::somma_righe_iva(bool riapri)
{
    sconto_merce = false;
    // The split reversal just read the summary; only its own writes need
    // another read.
    if (riapri) {
        ven_iva->Close();
        ven_iva->Open();
    }
    const std::pair<const char*, const char*> colonne[] = {
        {"importo_cassa_professionisti", "importo_cassa_professionisti"},
        {"importo_sconto_percentuale", "importo_sconto_finale"},
        {"importo_sconto", "importo_sconto"},
        {"importo_sconto_cassa", "importo_sconto_cassa"},
        {"importo_extra", "importo_spese_extra"},
        {"importo_trasporto", "importo_spese_trasporto"},
        {"importo_bollo", "importo_bollo"},
        {"importo_incasso", "importo_spese_incasso"}};
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next()) {
        for (const auto& [riga, testata] : colonne)
            aggiungi_testata(testata, ven_iva->numero(riga));
        const QString tipo = ven_iva->testo("tipo_movimento");
        const double imponibile = ven_iva->numero("importo_imponibile");
        const double iva = ven_iva->numero("importo_iva");
        const double rettifica = ven_iva->numero("importo_iva_rettifica");
        if (tipo == kMovimentoNormale) {
            aggiungi_testata("importo_totale_imponibile", imponibile);
            aggiungi_testata("importo_totale_iva", iva + rettifica);
            aggiungi_testata("importo_totale", imponibile + iva + rettifica);
        } else if (tipo.startsWith(QLatin1String("omaggio"))) {
            // The customer pays only the VAT of a gift.
            aggiungi_testata("importo_totale_iva", iva + rettifica);
            aggiungi_testata("importo_totale", iva + rettifica);
        } else if (tipo == QLatin1String("sconto merce")) {
            sconto_merce = true;
            aggiungi_testata("importo_totale_iva", rettifica);
            aggiungi_testata("importo_totale", rettifica);
        }
    }
}

bool TTOTVEN::testata_come_registrata(const TDataSet& testata)
{
    const bool in_modifica = testata.editing();
    for (int i = 0; i < testata.FieldCount(); ++i)
        if (!campo_come_registrato(*testata.Fields(i), in_modifica))
            return false;
    return true;
}

bool TTOTVEN::scritti_come_registrati() const
{
    return std::all_of(scritti_testata_.begin(), scritti_testata_.end(),
                       [](const TField* campo) { return campo_come_registrato(*campo, true); });
}

void TTOTVEN::registra_testata()
{
    // A bulk writer's header is its own, written in its transaction: no
    // one else changes it, and a header that keeps every value as held
    // needs no read-back. Otherwise the header as stored, read in the same
    // trip as its update. Held as stored when the edit began, it holds so
    // but where the engine wrote.
    if (memo_attivo_ && connessione_->InTransaction() && scritti_come_registrati())
        ven->Post();
    else
        ven->PostAndRefresh();
}

void TTOTVEN::importo_merce()
{
    if (tabelle_.righe.isEmpty())
        return;
    const double importo = importo_merce_letto_;
    scrivi_testata("importo_merce", importo);
    scrivi_testata("importo_merce_euro", importo_in_euro(importo, ven->numero("cambio")));
}
