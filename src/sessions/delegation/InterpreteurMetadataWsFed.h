#pragma once
// The reading of a WS-Federation security token service's metadata: its passive requestor (login)
// address, the claim types it offers and its signing certificates. The metadata comes from
// outside: parsed without network access, DTD or entity substitution, a document type refused and
// its size capped. Neither its signature nor its origin is checked here.
#include "core/ClasseFinalisable.h"
#include "security/Certificat.h"
#include "sessions/delegation/InterpreteurMetadataSaml.h"
#include "sessions/types/TypesDomaine.h"
#include <QByteArray>
#include <QList>
#include <QString>

namespace EspacesNomsWsFed {
inline constexpr char Federation[] = "http://docs.oasis-open.org/wsfed/federation/200706";
inline constexpr char Autorisation[] = "http://docs.oasis-open.org/wsfed/authorization/200706";
inline constexpr char Adressage[] = "http://www.w3.org/2005/08/addressing";
inline constexpr char InstanceSchema[] = "http://www.w3.org/2001/XMLSchema-instance";
} // namespace EspacesNomsWsFed

class TInterpreteurMetadataWsFed : public TClasseNonInstanciable
{
    VW_CLASS(TInterpreteurMetadataWsFed, TClasseNonInstanciable)
public:
    using TResultatInterpretation = ::TResultatInterpretation;

    // Local metadata files larger than this are refused unread (scs_Erreur).
    static constexpr int64_t TailleMaxMetadata = TInterpreteurMetadataSaml::TailleMaxMetadata;

    // Reads the local file only, never the address; never raises. scs_Inconnu when both are
    // empty, scs_Erreur when the file is missing or its reading fails (what was gathered before
    // the failure is kept), else scs_Contacte. The token service's descriptor is the role
    // descriptor whose xsi:type names SecurityTokenServiceType in the federation namespace, under
    // whatever prefix the document binds to it.
    static TResultatInterpretation Interpreter(const QString& ANomFichier, const QString& AUrlMetadata);
    // The same reading of a document already in memory.
    static TResultatInterpretation InterpreterContenu(const QByteArray& AContenu);
};
