#pragma once
// The exceptions of persisted bases, their items and the command journal. Each carries a result
// tree whose message is its message, and travels between the console and the servers: every
// class is declared at start-up so that a received one is made again by its class name.
#include "communication/InterfacesInterlocuteur.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/Resultat.h"

// Root of the family: readers and writers recognise any of its descendants.
class EExceptionNet : public EResultat
{
    VW_EXCEPTION_SERIALISABLE(EExceptionNet, EResultat)
public:
    using EResultat::EResultat;
    // A result made of one error of that text.
    explicit EExceptionNet(const QString& AMessage);
};

#define VW_EXCEPTION_NET(Name, Parent)                                                      \
    class Name : public Parent                                                              \
    {                                                                                       \
        VW_EXCEPTION_SERIALISABLE(Name, Parent)                                             \
    public:                                                                                 \
        using Parent::Parent;                                                               \
    }

VW_EXCEPTION_NET(EExceptionAbandonUtilisateur, EExceptionNet);
// Errors gathered while reading one persisted item.
VW_EXCEPTION_NET(EExceptionDeserializationNetDonnee, EExceptionNet);
// Inconsistent base stream content.
VW_EXCEPTION_NET(EExceptionLectureStream, EExceptionNet);
// An unreadable stored value ("Nom de paramètres inconnu" and the like), a failed read.
VW_EXCEPTION_NET(EExceptionLectureFichier, EExceptionNet);
VW_EXCEPTION_NET(EExceptionFormatFichierInconnu, EExceptionNet);
VW_EXCEPTION_NET(EExceptionFichierManquant, EExceptionNet);
VW_EXCEPTION_NET(EExceptionLectureCommandesSurConversion, EExceptionNet);
VW_EXCEPTION_NET(EExceptionLectureConflitCommandeCreationArticleInitial, EExceptionNet);
VW_EXCEPTION_NET(EExceptionAbandonEcriture, EExceptionNet);
// Errors gathered while writing one persisted item.
VW_EXCEPTION_NET(EExceptionSerializationNetDonnee, EExceptionNet);
VW_EXCEPTION_NET(EExceptionEcritureFichier, EExceptionNet);
VW_EXCEPTION_NET(EExceptionEcritureFichierPhysique, EExceptionEcritureFichier);
VW_EXCEPTION_NET(EExceptionEcritureDisqueNonPret, EExceptionEcritureFichier);
// Writing a CMD block failed.
VW_EXCEPTION_NET(EExceptionEcritureCommande, EExceptionNet);
VW_EXCEPTION_NET(EExceptionSerialisationArticle, EExceptionNet);
VW_EXCEPTION_NET(EExceptionDeserialisationArticle, EExceptionNet);
VW_EXCEPTION_NET(EExceptionVerrouillageFichier, EExceptionNet);
VW_EXCEPTION_NET(EExceptionControlePostLecture, EExceptionNet);
VW_EXCEPTION_NET(EExceptionControlePreEcriture, EExceptionNet);

class EExceptionArretServeurNecessaire : public EExceptionNet, public IArretCommunicationNecessaire
{
    VW_EXCEPTION_SERIALISABLE(EExceptionArretServeurNecessaire, EExceptionNet)
public:
    using EExceptionNet::EExceptionNet;
};

// A received flow could not be replayed: the client copy no longer follows its server.
class EExceptionArretClientNecessaire : public EExceptionNet, public IArretCommunicationNecessaire
{
    VW_EXCEPTION_SERIALISABLE(EExceptionArretClientNecessaire, EExceptionNet)
public:
    using EExceptionNet::EExceptionNet;
};

// Reading stops so that a backup can be restored.
class EExceptionAbandonPourRecuperationBackup : public EExceptionNet
{
    VW_EXCEPTION_SERIALISABLE(EExceptionAbandonPourRecuperationBackup, EExceptionNet)
public:
    explicit EExceptionAbandonPourRecuperationBackup(IResultat* AResultat) : EExceptionNet(AResultat) {}
    EExceptionAbandonPourRecuperationBackup(const QString& ANomFichierBackup, IResultat* AResultat)
        : EExceptionNet(AResultat), FNomFichierBackup(ANomFichierBackup) {}

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    QString FNomFichierBackup;
};

// Stored and sent as its ordinal; 1, 2 and 4 to 8 are reserved.
enum class TypeCauseAbandonLecture : int32_t
{
    PasDErreur = 0,
    VersionUlterieure = 3,
    ResterSilencieux = 9,
    CausePreRenseignee = 10,
    BaseClientNonConsultable = 11,
    ServiceWebRGPDInjoignable = 12,
    ErreurInconnue = 13
};

// A reader abandons the reading; title and message follow from the cause.
class EExceptionAbandonLecture : public EExceptionNet
{
    VW_EXCEPTION_SERIALISABLE(EExceptionAbandonLecture, EExceptionNet)
public:
    explicit EExceptionAbandonLecture(IResultat* AResultat) : EExceptionNet(AResultat) {}
    EExceptionAbandonLecture(TypeCauseAbandonLecture ACause, IResultat* AResultat);

    virtual void DeterminerMessageEtTitreSelonCause();
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    TypeCauseAbandonLecture FCause = TypeCauseAbandonLecture::PasDErreur;
    QString FTitre;
};

// The base was written by a later version of the program.
class EExceptionAbandonLectureVersionUlterieure : public EExceptionAbandonLecture
{
    VW_EXCEPTION_SERIALISABLE(EExceptionAbandonLectureVersionUlterieure, EExceptionAbandonLecture)
public:
    explicit EExceptionAbandonLectureVersionUlterieure(IResultat* AResultat) : EExceptionAbandonLecture(AResultat) {}
    EExceptionAbandonLectureVersionUlterieure(IResultat* AResultat, const QString& AURLSiteWeb, bool ACommandeMAJ,
                                              bool AEnConsult, const QString& ANomProduit, const QString& AVersionLue);

    void DeterminerMessageEtTitreSelonCause() override;
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    QString FURLSiteWeb;
    bool FCommandeMAJ = false;
    bool FEnConsult = false;
    QString FNomProduit;
    QString FVersionLue;
};

// A command met an open local transaction.
class EExceptionTraitementCommandeSousTransaction : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EExceptionTraitementCommandeSousTransaction, EExceptionSerialisable)
public:
    using EExceptionSerialisable::EExceptionSerialisable;
};

// The start-up declaration of every class of the family.
void DeclarerExceptionsNet();
