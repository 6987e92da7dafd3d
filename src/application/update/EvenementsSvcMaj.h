#pragma once
// The events of the update service's journal: one small class per kind of event, written as the
// attributes of a journal entry beside its "metainfo" and read back to give the entry's French
// text. The console only reads them, from pages another process sends: they are re-created by
// name from this family alone.
#include "core/ResourceString.h"
#include "serialisation/ObjetSerialisable.h"
#include "serialisation/formateurs/JournalEvenements.h"
#include <QList>
#include <QStringList>

VW_ENUM(TypeStatutRelancementServiceWindows, uint8_t, SRSW_Succes, SRSW_Echec, SRSW_Exception, SRSW_DemarrageLongEnCours);

// What the family shares: the attribute encodings. Fields travel only in the XML form.
class TEvenementSvcMaj : public TAvecInterfaces<TObjetSerialisable, IFSSerialisableXml, IEvenementJournal>
{
    VW_OBJET_SERIALISABLE(TEvenementSvcMaj, TObjetSerialisable)
public:
    explicit TEvenementSvcMaj(bool ALiberationAuto = true) : inherited(ALiberationAuto) {}
    // Classes without attributes write and read nothing.
    void SerialiserContenuDansXml(TNoeudDOM) override {}
    void DeserialiserContenuDepuisXml(const TNoeudDOM&) override {}

protected:
    static void EcrireTexte(TNoeudDOM& AElement, QStringView ANom, const QString& AValeur);
    static void EcrireNombre(TNoeudDOM& AElement, QStringView ANom, int64_t AValeur);
    static void EcrireBooleen(TNoeudDOM& AElement, QStringView ANom, bool AValeur);
    template <EnumDeclaree E>
    static void EcrireEnum(TNoeudDOM& AElement, QStringView ANom, E AValeur)
    {
        EcrireTexte(AElement, ANom, NomValeur(AValeur));
    }
    // An absent attribute reads as empty.
    static QString LireTexte(const TNoeudDOM& AElement, QStringView ANom);
    // Strict decimal: anything else raises EConvertError.
    static int32_t LireEntier(const TNoeudDOM& AElement, QStringView ANom);
    static uint32_t LireCardinal(const TNoeudDOM& AElement, QStringView ANom);
    // "True"/"False" in any case, or a number (non-zero is true); anything else raises.
    static bool LireBooleen(const TNoeudDOM& AElement, QStringView ANom);
    // A name that is no value leaves a value outside the declared ones, whose text is empty.
    template <EnumDeclaree E>
    static E LireEnum(const TNoeudDOM& AElement, QStringView ANom)
    {
        E valeur = static_cast<E>(TraitsEnum<E>::Max + 1);
        ValeurParNom(LireTexte(AElement, ANom), valeur);
        return valeur;
    }
};

class TEvenementNouvelleVersion : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementNouvelleVersion, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    QString FVersion;
};

class TEvenementServeurOccupe : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementServeurOccupe, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
};

class TEvenementFinInstallation : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementFinInstallation, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    QString FChemin;
};

class TEvenementRelServNT : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementRelServNT, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FServNT;
    QString FMessage;
    TypeStatutRelancementServiceWindows FStatut{};
    int32_t FRaisonarret = 0;
};

class TEvenementStopNT : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementStopNT, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FServNT;
};

class TEvenementEchecServiceNT : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementEchecServiceNT, TEvenementSvcMaj)
public:
    VW_ENUM_MEMBRE(TypeStatutEchecArretServiceWindows, uint8_t, SEASW_Echec, SEASW_Exception, SEASW_ArretLongEnCours);
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FServNT;
    QString FMessage;
    TypeStatutEchecArretServiceWindows FStatut{};
};

class TEvenementRelanProc : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementRelanProc, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProcessus;
};

class TEvenementPathProcessus : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementPathProcessus, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProcessus;
};

class TEvenementFichierNonSigne : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementFichierNonSigne, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
};

class TEvenementInstChang : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementInstChang, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
};

class TEvenementKillProc : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementKillProc, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProcessus;
};

class TEvenementEchecKillProc : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementEchecKillProc, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProcessus;
    uint32_t FExitCode = 0;
};

class TEvenementDebutInst : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementDebutInst, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduitTelecharge;
    QString FCheminInstalle;
    QString FParam;
};

class TEvenementArretApp : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementArretApp, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FNomApplication;
};

class TEvenementErrImp : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementErrImp, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    uint32_t FErreurProc = 0;
};

class TEvenementErrPre : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementErrPre, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FStringErreur;
};

class TEvenementTimeOut : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementTimeOut, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    uint32_t FTimeOut = 0;
};

class TEvenementEnreProd : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementEnreProd, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
};

class TEvenementErrConnex : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementErrConnex, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
};

class TEvenementErrNamedPipeMess : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementErrNamedPipeMess, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FMessage;
};

class TEvenementErrNamedPipe : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementErrNamedPipe, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    QString FProcessInfo;
};

class TEvenementChangOpt : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementChangOpt, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    bool FMajAuto = false;
    bool FHeureFixe = false;
    int32_t FHoraire = 0;
};

class TEvenementMeillVers : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementMeillVers, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FVersion;
    QString FProduit;
};

class TEvenementTraceInfo : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementTraceInfo, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    QString FVersion;
};

class TEvenementVersionExacte : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementVersionExacte, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FVersion;
    QString FProduit;
};

class TEvenementFinTele : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementFinTele, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
};

class TEvenementDebTel : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementDebTel, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    QString FUrl;
};

class TEvenementClean : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementClean, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
};

class TEvenementErrTele : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementErrTele, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    QString FMessage;
};

class TEvenementPertInter : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementPertInter, TEvenementSvcMaj)
public:
    using inherited::inherited;
    QString GetTexte() override;

};

class TEvenementErrHttp : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementErrHttp, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FStatus;
};

class TEvenementErrConnecWinHttp : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementErrConnecWinHttp, TEvenementSvcMaj)
public:
    using inherited::inherited;
    explicit TEvenementErrConnecWinHttp(int32_t ACodeErreur) : inherited(true), FCodeErreur(ACodeErreur) {}
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    int32_t FCodeErreur = 0;
};

class TEvenementErrConnecWinHttpV2 : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementErrConnecWinHttpV2, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FMessageerreurhttp;
};

class TEvenementErrSoapServeur : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementErrSoapServeur, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FMessage;
    QString FProduit;
};

class TEvenementInterOK : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementInterOK, TEvenementSvcMaj)
public:
    using inherited::inherited;
    QString GetTexte() override;

};

class TEvenementDegradationProtocole : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementDegradationProtocole, TEvenementSvcMaj)
public:
    using inherited::inherited;
    QString GetTexte() override;

};

class TEvenementChangProx : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementChangProx, TEvenementSvcMaj)
public:
    using inherited::inherited;
    QString GetTexte() override;

};

class TEvenementDemarrage : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementDemarrage, TEvenementSvcMaj)
public:
    using inherited::inherited;
    QString GetTexte() override;

};

class TEvenementEnreNouvInstProd : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementEnreNouvInstProd, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
};

class TEvenementEnreMajProd : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementEnreMajProd, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
};

class TEvenementEffacTele : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementEffacTele, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FChemin;
};

class TEvenementFermeture : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementFermeture, TEvenementSvcMaj)
public:
    using inherited::inherited;
    QString GetTexte() override;

};

class TEvenementDemInst : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementDemInst, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    QString FChemin;
};

class TEvenementDemInstReEntrante : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementDemInstReEntrante, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    QString FChemin;
};

class TEvenementDossierInaccessible : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementDossierInaccessible, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    QString FDossier;
};

class TEvenementRefusArret : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementRefusArret, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    QString FMessage;
    QString FChemin;
};

class TEvenementErreurTeleIna : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementErreurTeleIna, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FStringErreur;
    QString FCheminExe;
};

class TEvenementErrInstCreatProc : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementErrInstCreatProc, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    uint32_t FCardinalErreur = 0;
};

class TEvenementTypeMimeInvalid : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementTypeMimeInvalid, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    QString FTypeMime;
    QString FMessage;
};

class TEvenementTelechargementLangue : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementTelechargementLangue, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    int32_t FNatureevenement = 0;
    QString FCodehttp;
    QString FChaineerreur;
    QString FUrl;
    QString FFichier;
};

class TEvenementPlaceDisponibleInsuffisante : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementPlaceDisponibleInsuffisante, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduit;
    int32_t FPlacelibre = 0;
    QString FLecteur;
};

class TEvenementRangeAbsent : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementRangeAbsent, TEvenementSvcMaj)
public:
    using inherited::inherited;
    QString GetTexte() override;

};

class TEvenementUtilisationCacheTelechargement : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementUtilisationCacheTelechargement, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FExeinstallation;
    QString FErreur;
    int32_t FEtape = 0;
};

class TEvenementInstallationMajeure : public TEvenementSvcMaj
{
    VW_OBJET_SERIALISABLE(TEvenementInstallationMajeure, TEvenementSvcMaj)
public:
    using inherited::inherited;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;
    QString GetTexte() override;

    QString FProduitmajeur;
    QString FErreur;
    QString FChemininstall;
};

// The family, by name, in the service's order; a start-up declaration runs it.
void DeclarerClassesEvenementsSvcMaj();
// The names of the family, in that order.
const QStringList& NomsClassesEvenementsSvcMaj();

// The event an entry holds: only a class of the family is made, by its "metainfo"; nil for any
// other name, an entry without one, or an attribute that does not read.
RefPtr<IEvenementJournal> CreerEvenementSvcMaj(const TNoeudDOM& AEntree);

// One entry of a page: its event (nil when none could be made) and its text, the event's or else
// the message the entry holds.
struct TypeEntreeJournalSvcMaj
{
    RefPtr<IEvenementJournal> Evenement;
    QString Texte;
    QString Date;
    int32_t Statut = 0;
};
// The entries of a page (ROOT, EVENTS, EVENT), in order; none for a document of another shape.
QList<TypeEntreeJournalSvcMaj> LireJournalSvcMaj(const TDocumentDOM& ADocument);
// The same entries straight from the page's bytes, each entry's nodes freed once it is read (no
// tree of the whole page); raises as TDocumentDOM::Charger on a page it refuses.
QList<TypeEntreeJournalSvcMaj> LireJournalSvcMaj(const QByteArray& APage);
