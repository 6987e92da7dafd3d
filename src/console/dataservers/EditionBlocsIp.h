#pragma once
// An address list of the security page or of the remote-administration settings: stored as IPv4
// and IPv6 ranges, sorted and merged, shown as CIDR blocks (IPv4 first) and edited one block at a
// time through the dialog "Saisie des adresses IP".
#include "network/AdressesIp.h"

#include <QStringList>
#include <cstdint>

class QWidget;

struct TypeEditionBlocsIp
{
    TypePlagesIp PlagesIp;   // the stored truth; the rest derives from it
    int32_t NombreBlocsIp = 0;
    TypeBlocsIp BlocsIp;
    QStringList NomsBlocsIp;
    QStringList HintsBlocsIp;

    // The blocks of the ranges, their names (IPv6 compressed) and hints (IPv6 in full).
    void ConstruireDonneesAffichage();
    // A list index to the block's index in its family; negative for the other family, both -1
    // past the last block (the creation line).
    void GetIndiceBloc(int32_t AIndiceListe, int32_t& AIndiceIpv4, int32_t& AIndiceIpv6) const;
    // The dialog over the block at AIndiceListe (or empty on the creation line); on Valider the
    // block's range is taken out and the result added, merged with its neighbours. False, nothing
    // changed, when cancelled.
    bool EditerBlocIp(QWidget* AFiche, int32_t AIndiceListe);
    // The family's ranges are rebuilt from its remaining blocks.
    void SupprimerBlocIp(int32_t AIndiceListe);
};
