#pragma once
// The exceptions of persisted items and of the command journal.
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/Resultat.h"

// Writing an item failed: the result gathers the failed steps.
class EExceptionSerializationNetDonnee : public EResultat
{
    VW_EXCEPTION_SERIALISABLE(EExceptionSerializationNetDonnee, EResultat)
public:
    using EResultat::EResultat;
};

class EExceptionDeserializationNetDonnee : public EResultat
{
    VW_EXCEPTION_SERIALISABLE(EExceptionDeserializationNetDonnee, EResultat)
public:
    using EResultat::EResultat;
};

// A received flow could not be replayed: the client copy no longer follows its server.
class EExceptionArretClientNecessaire : public EResultat
{
    VW_EXCEPTION_SERIALISABLE(EExceptionArretClientNecessaire, EResultat)
public:
    using EResultat::EResultat;
};

// A command met an open local transaction.
class EExceptionTraitementCommandeSousTransaction : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EExceptionTraitementCommandeSousTransaction, EExceptionSerialisable)
public:
    using EExceptionSerialisable::EExceptionSerialisable;
};

// Writing a CMD block failed; it carries no result.
class EExceptionEcritureCommande : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EExceptionEcritureCommande, EExceptionSerialisable)
public:
    using EExceptionSerialisable::EExceptionSerialisable;
};

// A block of a base stream is unreadable.
class EExceptionLectureStream : public EResultat
{
    VW_EXCEPTION_SERIALISABLE(EExceptionLectureStream, EResultat)
public:
    using EResultat::EResultat;
};
