#pragma once
// The connected clients of the framed TCP server, direct or reached through a relay: one row
// each, with five orders and the lookups the server needs.
#include "database/IndexXi.h"
#include "database/Xi.h"
#include "network/AdressesIp.h"
#include "serialisation/types/DeclarationRecord.h"

VW_RECORD(TypeClientIP, ConnexionPrete, ConnexionDirecte, IdentConnexion, IdentConnexionParent, IdentConnexionServeur,
          NomCanal, CompteurActivite)

class TXiClientConnecte : public TXi<TypeClientIP>
{
    VW_CLASS(TXiClientConnecte, TCustomXi)
public:
    // Empty, with its orders: by connection (unique), by socket, by relay identifier, by parent,
    // by address. Identifiers compare unsigned; a key search compares the first key alone.
    TXiClientConnecte();

    // False, an empty row and number 0 when none.
    bool TrouverParIdent(int32_t AIdent, uint32_t& ANumero, TypeClientIP& AClient);
    bool TrouverParSocket(QTcpSocket* ASocket, uint32_t& ANumero, TypeClientIP& AClient);
    bool TrouverParRelais(int32_t AIdentConnexionServeur, uint32_t& ANumero, TypeClientIP& AClient);
    // The rows whose parent is AIdentParent, in index order, but the one that is AIdentParent.
    QList<uint32_t> NumerosEnfants(int32_t AIdentParent);

    TIndexComparaison<TypeClientIP>* ParAdresse() const { return FParAdresse; }

private:
    bool Trouver(TIndexComparaison<TypeClientIP>* AIndex, const TypeClientIP& ACle, uint32_t& ANumero, TypeClientIP& AClient);

    TIndexComparaison<TypeClientIP>* FParConnexion = nullptr;
    TIndexComparaison<TypeClientIP>* FParSocket = nullptr;
    TIndexComparaison<TypeClientIP>* FParRelais = nullptr;
    TIndexComparaison<TypeClientIP>* FParParent = nullptr;
    TIndexComparaison<TypeClientIP>* FParAdresse = nullptr;
};
