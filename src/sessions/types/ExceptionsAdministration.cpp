/*
 * Gives the administration errors their texts, their stream format and their reaction when putting
 * a planning into service, or stopping it, is refused. An error received from a server is created
 * again by its registered class name and reads its fields in the order they were written.
 * GererErreur then informs or asks the user through callbacks shared by the whole program, and may
 * switch off a check in the caller's context. Callbacks and service mode are global state, to be
 * set before any error is handled.
 */
#include "sessions/types/ExceptionsAdministration.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include <atomic>

VW_RESOURCESTRING(SBaseDoitEtreChargee, "La base doit être chargée !");
VW_RESOURCESTRING(SIdentifiantOuMotDePasseIncorrect, "Identifiant ou mot de passe incorrect");
VW_RESOURCESTRING(SDroitsInsuffisants, "Vos droits sont insuffisants.");
VW_RESOURCESTRING(SContenuFichierCorrompu, "Le contenu du fichier est corrompu");
VW_RESOURCESTRING(STitreArretPlanning, "Arrêt du planning %s");
VW_RESOURCESTRING(SUnUtilisateurConnecte, "Un utilisateur est connecté au planning");
// Used from two users upwards; a single user has a sentence of its own, without a number.
VW_RESOURCESTRING(SUtilisateursConnectes, "%d utilisateurs sont connectés au planning");
VW_RESOURCESTRING(SPublieParServeurHttp, "Le planning est publié par MERIDAL.net");
VW_RESOURCESTRING(SPublieParServiceWeb, "Le planning est publié par le service web");
VW_RESOURCESTRING(SEchangeDataConnecte, "MERIDAL.Data est connecté");
VW_RESOURCESTRING(SConfirmationArretMiseEnService, "Confirmez-vous l'arrêt de la mise en service ?");
VW_RESOURCESTRING(SDecompteSessionsInvalide, "Le décompte des utilisateurs connectés reçu du serveur est invalide.");

namespace {

// The page of the backup and archive settings, and that of the delegated authentication.
const QString PageSauvegardeEtArchivage = QStringLiteral("SAUVEGARDEETARCHIVAGE");
const QString PageDeleguerAuthentification = QStringLiteral("DELEGUERAUTHENTIFICATION");
// Ten seconds, in milliseconds: the delay handed over with a message when running as a system
// service.
constexpr int32_t DelaiMessageServiceSystemeMs = 10000;

// A local static is created on first use, so the callbacks can be set or read even while other
// global objects are still being initialised.
TAffichageErreursMiseEnService& Affichage()
{
    static TAffichageErreursMiseEnService a;
    return a;
}

// Atomic, so one thread can set the mode while another reads it without a lock.
std::atomic<bool> GServiceSysteme{false};

} // namespace

void DefinirAffichageErreursMiseEnService(const TAffichageErreursMiseEnService& AAffichage)
{
    // The whole set is replaced at once. A callback left empty in the argument becomes empty here
    // too, which is why each one is tested before it is called.
    Affichage() = AAffichage;
}

const TAffichageErreursMiseEnService& AffichageErreursMiseEnService()
{
    return Affichage();
}

void DefinirExecutionCommeServiceSysteme(bool AService)
{
    GServiceSysteme = AService;
}

bool ExecutionCommeServiceSysteme()
{
    return GServiceSysteme;
}

// The base class data goes first, then the title, then the recoverable flag. Derived classes add
// their fields after these, so a change of order here moves everything that follows them in the
// stream.
void EErreurActivationDesactivationServeur::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FTitre);
    AFormateur->EcrireBoolean(FRecuperable);
}

void EErreurActivationDesactivationServeur::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FTitre = AFormateur->LireString();
    FRecuperable = AFormateur->LireBoolean();
}

// In a system service only the callback with a delay is used, with no fallback to the ordinary
// one. If the callback for the current mode is not set, nothing is shown.
void EErreurActivationDesactivationServeur::AfficherMessageDErreur() const
{
    const TAffichageErreursMiseEnService& a = Affichage();
    if (ExecutionCommeServiceSysteme()) {
        if (a.InformerAvecDelai) a.InformerAvecDelai(Message(), FTitre, DelaiMessageServiceSystemeMs);
    } else if (a.Informer) {
        a.Informer(Message(), FTitre);
    }
}

// A recoverable error is not shown here; only one that cannot be recovered is. The result is false
// in both cases and the context is left as it was, which tells the caller that nothing was
// settled.
bool EErreurActivationServeur::GererErreur(TypeContexteActivation&, QString&) const
{
    if (!FRecuperable) AfficherMessageDErreur();
    return false;
}

bool EErreurDesactivationServeur::GererErreur(TypeContexteDesactivation&, QString&) const
{
    if (!FRecuperable) AfficherMessageDErreur();
    return false;
}

// The message is shown whether or not the error is recoverable. Clearing the flag in the caller's
// own context turns the location check off, and true reports that the context was changed, so
// another attempt would not stop on the same check.
bool EErreurMiseEnServiceEmplacementBaseInaproprie::GererErreur(TypeContexteActivation& AContexte, QString&) const
{
    AfficherMessageDErreur();
    AContexte.VerifierEmplacementBase = false;
    return true;
}

void EErreurMiseEnServiceEmplacementBaseInaproprie::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FNomBase);
    AFormateur->EcrireBoolean(FDisqueReseau);
}

void EErreurMiseEnServiceEmplacementBaseInaproprie::Deserialiser(IFormatter* AFormateur,
                                                                 TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FNomBase = AFormateur->LireString();
    FDisqueReseau = AFormateur->LireBoolean();
}

// The base class decides whether to show the message and what to return. This override only adds
// the settings page, and it does so even when the result is false, so the caller can take the user
// there after a refusal.
bool EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage::GererErreur(TypeContexteActivation& AContexte,
                                                                           QString& AIDAffichage) const
{
    const bool r = inherited::GererErreur(AContexte, AIDAffichage);
    AIDAffichage = PageSauvegardeEtArchivage;
    return r;
}

// Works like the backup settings error, with the page of the delegated authentication.
bool EErreurMiseEnServiceParametresDelegationsIncorrects::GererErreur(TypeContexteActivation& AContexte,
                                                                      QString& AIDAffichage) const
{
    const bool r = inherited::GererErreur(AContexte, AIDAffichage);
    AIDAffichage = PageDeleguerAuthentification;
    return r;
}

// Asked even in a system service: the question never closes by itself.
bool EErreurArretMiseEnServiceClientsConnectes::GererErreur(TypeContexteDesactivation& AContexte, QString&) const
{
    const TAffichageErreursMiseEnService& a = Affichage();
    // Without a callback to ask the question, the answer counts as no. The check on connected
    // clients is dropped only after an explicit yes; in the other cases the context stays
    // untouched.
    if (!a.Confirmer || !a.Confirmer(Message(), FTitre)) return false;
    AContexte.VerifierClients = false;
    return true;
}

void EErreurArretMiseEnServiceClientsConnectes::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FNomServeurDonnees);
    // The order of the counts is part of the stream format: the reader goes through the same
    // fields in the same order, and a count moved on one side only would land in another field
    // without an error.
    for (const int32_t n : {FDecompteSessions.NbClientsLourd, FDecompteSessions.NbServeursHttp,
                            FDecompteSessions.NbServicesWeb, FDecompteSessions.NbRelais, FDecompteSessions.NbServeurs})
        AFormateur->EcrireLongInt(n);
}

void EErreurArretMiseEnServiceClientsConnectes::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FNomServeurDonnees = AFormateur->LireString();
    // The counts are read into a local copy and assigned once all of them are valid. If 3, 0 and
    // -1 arrive, the third throws and FDecompteSessions keeps its former values, although the
    // server name has already been replaced.
    TypeDecompteSessions d;
    for (int32_t* n : {&d.NbClientsLourd, &d.NbServeursHttp, &d.NbServicesWeb, &d.NbRelais, &d.NbServeurs}) {
        *n = AFormateur->LireLongInt();
        // a count is never negative: such a record is not a server's
        if (*n < 0) throw ERangeError(LoadResString(SDecompteSessionsInvalide));
    }
    FDecompteSessions = d;
}

// Built in two steps, because the message and the title are made from the object's own server name
// and counts. It is created with empty texts first, then both are filled in.
EErreurArretMiseEnServiceClientsConnectesServeurMD EErreurArretMiseEnServiceClientsConnectesServeurMD::Construire(
    const QString& ANomServeurDonnees, const TypeDecompteSessions& ADecompte)
{
    EErreurArretMiseEnServiceClientsConnectesServeurMD e(QString(), QString(), true, ANomServeurDonnees, ADecompte);
    e.SetMessage(e.ConstruireMessage());
    e.FTitre = e.ConstruireTitre();
    return e;
}

QString EErreurArretMiseEnServiceClientsConnectesServeurMD::ConstruireTitre() const
{
    return Format(LoadResString(STitreArretPlanning), {FNomServeurDonnees});
}

// One line for each kind of connection present, then an empty line and the question. With 3 users
// and 1 HTTP server the text has the line with the number 3, the publication line, the empty line
// and the question. NbRelais and NbServeurs add no line of their own.
QString EErreurArretMiseEnServiceClientsConnectesServeurMD::ConstruireMessage() const
{
    static const QString crlf = QStringLiteral("\r\n");
    QString texte;
    // Only a count of exactly 1 takes this branch; 0 matches neither condition and leaves the
    // users out.
    if (FDecompteSessions.NbClientsLourd == 1) texte += LoadResString(SUnUtilisateurConnecte) + crlf;
    else if (FDecompteSessions.NbClientsLourd > 1)
        texte += Format(LoadResString(SUtilisateursConnectes), {FDecompteSessions.NbClientsLourd}) + crlf;
    if (FDecompteSessions.NbServeursHttp > 0) texte += LoadResString(SPublieParServeurHttp) + crlf;
    if (FDecompteSessions.NbServicesWeb > 0) texte += LoadResString(SPublieParServiceWeb) + crlf;
    if (FDecompteSessions.NbClientsEchangeData > 0) texte += LoadResString(SEchangeDataConnecte) + crlf;
    return texte + crlf + LoadResString(SConfirmationArretMiseEnService);
}

const QStringList& NomsErreursMiseEnService()
{
    // Built once and returned by reference, so callers share one list that lasts as long as the
    // program. These are plain strings: the compiler does not tie them to the classes, and
    // renaming a class means changing its name here by hand.
    static const QStringList noms{
        QStringLiteral("EErreurMiseEnServiceServeurDeconnecteDuControleur"),
        QStringLiteral("EErreurMiseEnServiceEmplacementBaseInaproprie"),
        QStringLiteral("EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule"),
        QStringLiteral("EErreurMiseEnServiceEmplacementArchivageEnLectureSeule"),
        QStringLiteral("EErreurMiseEnServiceBaseNonChargee"),
        QStringLiteral("EErreurMiseEnServiceFichierInaccessible"),
        QStringLiteral("EErreurMiseEnServiceBaseNonSauvee"),
        QStringLiteral("EErreurMiseEnServiceFichiersBaseInvalides"),
        QStringLiteral("EErreurMiseEnServiceFormatFichierInconnu"),
        QStringLiteral("EErreurMiseEnServiceArchiveOuverte"),
        QStringLiteral("EErreurMiseEnServiceMdPAdminNonValide"),
        QStringLiteral("EErreurMiseEnServiceServiceNTPresent"),
        QStringLiteral("EErreurMiseEnServiceServeurDonneesSansNomPublie"),
        QStringLiteral("EErreurMiseEnServiceParametresSecuriteIncorrects"),
        QStringLiteral("EErreurMiseEnServiceParametresDelegationsIncorrects"),
        QStringLiteral("EErreurArretMiseEnServiceClientEnModeExclusif"),
        QStringLiteral("EErreurArretMiseEnServiceClientsConnectes")};
    return noms;
}

namespace {
// Registers the classes at start-up, so that errors can be created again by name without the
// program having to call the function itself.
const TDeclarationsDemarrage GDeclarationsAdministration(&DeclarerExceptionsAdministration);
} // namespace

void EExceptionGestionFichierADistance::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FTitre);
}

void EExceptionGestionFichierADistance::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FTitre = AFormateur->LireString();
}

// The argument is ignored: whatever text is passed, the message is the fixed one.
ExceptionNecessiteBaseChargee::ExceptionNecessiteBaseChargee(const QString&)
    : EExceptionSerialisable(LoadResString(SBaseDoitEtreChargee))
{
}

// A text supplied by the caller is kept; only an empty one is replaced by the general message,
// which does not say whether the name or the password was wrong.
ESAEchecAuthentification::ESAEchecAuthentification(const QString& AMessage)
    : EExceptionSerialisable(AMessage.isEmpty() ? LoadResString(SIdentifiantOuMotDePasseIncorrect) : AMessage)
{
}

ESANonAutorise::ESANonAutorise(const QString&) : EExceptionSerialisable(LoadResString(SDroitsInsuffisants)) {}

// The mode travels as one signed byte holding its ordinal, so the enumeration must not grow past
// 127.
void EExceptionDeconnexionClient::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireShortInt(int8_t(Ordinal(FModeDeconnexion)));
}

void EExceptionDeconnexionClient::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    // The byte is turned back into the enumeration through EnumerationLue, the counterpart of the
    // ordinal written above.
    FModeDeconnexion = EnumerationLue<TypeModeDeconnexionApplicatif>(AFormateur->LireShortInt());
}

TErreurExtracteurArchiveInconnu::TErreurExtracteurArchiveInconnu() : TErreur(LoadResString(SContenuFichierCorrompu)) {}

// The text is looked up again on each call, so it does not depend on what was stored at
// construction.
QString TErreurExtracteurArchiveInconnu::GetMessage()
{
    return LoadResString(SContenuFichierCorrompu);
}

// A class has to be listed here to be created again from its name on reception, so a new exception
// meant for the wire needs its own line.
void DeclarerExceptionsAdministration()
{
    EExceptionGestionFichierADistance::DeclarerMetaInfoClasse();
    EExceptionGFADDemandeEnregistrerSous::DeclarerMetaInfoClasse();
    ExceptionNecessiteBaseChargee::DeclarerMetaInfoClasse();
    ESAEchecAuthentification::DeclarerMetaInfoClasse();
    ESANonAutorise::DeclarerMetaInfoClasse();
    EExceptionDeconnexionClient::DeclarerMetaInfoClasse();
    TErreurExtracteurArchiveInconnu::DeclarerMetaInfoClasse();
    // the refusals of putting into service and of stopping, in the wire's order
    EErreurMiseEnServiceServeurDeconnecteDuControleur::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceEmplacementBaseInaproprie::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceEmplacementArchivageEnLectureSeule::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceBaseNonChargee::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceFichierInaccessible::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceBaseNonSauvee::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceFichiersBaseInvalides::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceFormatFichierInconnu::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceArchiveOuverte::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceMdPAdminNonValide::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceServiceNTPresent::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceServeurDonneesSansNomPublie::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceParametresSecuriteIncorrects::DeclarerMetaInfoClasse();
    EErreurMiseEnServiceParametresDelegationsIncorrects::DeclarerMetaInfoClasse();
    EErreurArretMiseEnServiceClientEnModeExclusif::DeclarerMetaInfoClasse();
    EErreurArretMiseEnServiceClientsConnectes::DeclarerMetaInfoClasse();
    // a data server raises its own kind of the connected-users error
    EErreurArretMiseEnServiceClientsConnectesServeurMD::DeclarerMetaInfoClasse();
}
