/*
 * Starts the stock units from one fixed table that pairs each unit's name with the function that
 * initializes it. inizializza_stock first runs the pricing and printing start-up and then hands
 * the table to vcl::initialize_units, while unita_stock shows the same table to other code. The
 * last entry alone also carries a finalizing function.
 */
#include "inizializza_stock.h"

#include "QVCARCEM.h"
#include "QVCARCMM.h"
#include "QVCARCNF.h"
#include "QVCARCNL.h"
#include "QVCARLTM.h"
#include "QVCARLTM01.h"
#include "QVCARLTM99.h"
#include "QVVISLTMDDT.h"
#include "QVCARMIMA.h"
#include "QVCARRTR.h"
#include "QVGESMOV.h"
#include "QVGESMOV01.h"
#include "QVGESMOV02.h"
#include "QVCRELCT.h"
#include "QVCRELISF.h"
#include "QVGESDIM.h"
#include "QVVISARTORDA.h"
#include "QVCARUBM.h"
#include "QVSCELTM.h"
#include "QVARFACQ.h"
#include "QVARCVEN.h"
#include "QVSPEMOV.h"
#include "QVCODARTFR.h"
#include "QVSTACAR23.h"
#include "UnitInitialization.h"
#include "ZZLIBRERIE_analitica.h"
#include "inizializza_pricing.h"
#include "inizializza_printing.h"

namespace {

// The units in the order they run, one line each; a new unit adds its line.
constexpr vcl::UnitEntry unita[] = {
    {"QVCARCEM", inizializza_QVCARCEM},
    {"QVCARCMM", inizializza_QVCARCMM},
    {"QVCARLTM", inizializza_QVCARLTM},
    {"QVCARLTM01", inizializza_QVCARLTM01},
    {"QVCARLTM99", inizializza_QVCARLTM99},
    {"QVVISLTMDDT", inizializza_QVVISLTMDDT},
    {"QVCARMIMA", inizializza_QVCARMIMA},
    {"QVCARRTR", inizializza_QVCARRTR},
    {"QVGESMOV", inizializza_QVGESMOV},
    {"QVGESMOV01", inizializza_QVGESMOV01},
    {"QVGESMOV02", inizializza_QVGESMOV02},
    {"QVCRELISF", inizializza_QVCRELISF},
    {"QVCRELCT", inizializza_QVCRELCT},
    {"QVGESDIM", inizializza_QVGESDIM},
    {"QVVISARTORDA", inizializza_QVVISARTORDA},
    {"QVCARUBM", inizializza_QVCARUBM},
    {"QVCARCNL", inizializza_QVCARCNL},
    {"QVCARCNF", inizializza_QVCARCNF},
    {"QVSCELTM", inizializza_QVSCELTM},
    {"QVARFACQ", inizializza_QVARFACQ},
    {"QVARCVEN", inizializza_QVARCVEN},
    {"QVSPEMOV", inizializza_QVSPEMOV},
    {"QVCODARTFR", inizializza_QVCODARTFR},
    {"QVSTACAR23", inizializza_QVSTACAR23},
    {"ZZLIBRERIE_analitica", inizializza_ZZLIBRERIE_analitica, finalizza_ZZLIBRERIE_analitica},
};

} // namespace

// The span points to the constant table itself, which lasts as long as the program, so callers may
// keep it and need not free anything.
std::span<const vcl::UnitEntry> unita_stock() { return unita; }

void inizializza_stock()
{
    // These two run before the first stock unit; moving them below the table would let the stock
    // units start ahead of them.
    inizializza_pricing();
    inizializza_printing();
    vcl::initialize_units(unita);
}
