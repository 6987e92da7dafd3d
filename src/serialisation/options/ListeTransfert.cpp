/*
 * Tells the two moves limited to the selection from the two that take everything.
 */
#include "serialisation/options/ListeTransfert.h"

bool EstRequeteSelection(TypeRequete ARequete)
{
    return ARequete == TypeRequete::SelecVersOrig || ARequete == TypeRequete::SelecVersDest;
}
