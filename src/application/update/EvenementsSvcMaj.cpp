/*
 * Stores the update service's journal events as XML attributes, rebuilds them from a journal page
 * and words each one as a French sentence. Both LireJournalSvcMaj overloads pass every EVENT
 * element to LireEntree, which asks CreerEvenementSvcMaj for the object named by the metainfo
 * attribute and then calls its GetTexte. When no event can be built or worded, the entry takes the
 * text of its MESSAGE element instead. Each class writes and reads its fields under the same
 * attribute names, through the helpers of TEvenementSvcMaj. The list of accepted names and the
 * list of declared classes must stay in step.
 */
#include "application/update/EvenementsSvcMaj.h"
#include "core/Exception.h"
#include "core/Format.h"
#include <QSet>

// The numbers before the colon pick the argument by position: GetTexte passes the version as 0 and
// the product as 1, so the product is printed first although it comes second in the list.
VW_RESOURCESTRING(SEvtMajNouvelleVersion, "%1:s – La nouvelle version %0:s est disponible.");
VW_RESOURCESTRING(SEvtMajServeurOccupe, "%s : Serveur surchargé - Le téléchargement a été différé car il n'est pas prioritaire.");
VW_RESOURCESTRING(SEvtMajFinInstallation, "%0:s – Mise à jour réussie dans : %1:s.");
VW_RESOURCESTRING(SEvtMajStopNT, "Arrêt du service Windows : %s.");
VW_RESOURCESTRING(SEvtMajRelanProc, "Relancement du processus %s.");
VW_RESOURCESTRING(SEvtMajPathProcessus, "%s – Impossible de faire un open process.");
VW_RESOURCESTRING(SEvtMajFichierNonSigne, "%s : Le fichier reçu n'est pas correctement signé.");
VW_RESOURCESTRING(SEvtMajInstChang, "%s – Installation annulée : lors de la demande d'installation le produit n'était pas dans la version actuelle.");
VW_RESOURCESTRING(SEvtMajKillProc, "%s – Arrêt du processus suite à un échec de fermeture.");
// %s takes the process and %d the numeric exit code. Argument types must follow the placeholders
// when either side changes.
VW_RESOURCESTRING(SEvtMajEchecKillProc, "%s – L'arrêt du processus a échoué : %d.");
VW_RESOURCESTRING(SEvtMajDebutInst, "%s – Installation de la mise à jour dans : %s.");
VW_RESOURCESTRING(SEvtMajArretApp, "%s – Demande d'arrêt de l'application.");
VW_RESOURCESTRING(SEvtMajErrImp, "Erreur lors de l'installation : Erreur %d.");
VW_RESOURCESTRING(SEvtMajErrPre, "Erreur du programme d'installation : %s.");
// Has no placeholder: the delay kept by TEvenementTimeOut does not appear in the sentence.
VW_RESOURCESTRING(SEvtMajTimeOut, "L'installation a échoué : délai dépassé.");
VW_RESOURCESTRING(SEvtMajEnreProd, "%s – Mise à jour automatique : premier référencement.");
VW_RESOURCESTRING(SEvtMajErrConnex, "%s – Impossible de communiquer avec la mise à jour automatique.");
VW_RESOURCESTRING(SEvtMajErrNamedPipeMess, "Erreur de communication : %s.");
VW_RESOURCESTRING(SEvtMajErrNamedPipe, "%0:s - processus : %1:s.");
VW_RESOURCESTRING(SEvtMajMeillVers, "%s – Vérification de la version disponible : version %s.");
VW_RESOURCESTRING(SEvtMajTraceInfo, "Le produit %s a interrogé le serveur de téléchargement. La réponse est : %s.");
VW_RESOURCESTRING(SEvtMajVersionExacte, "%s – La version %s a été trouvée.");
VW_RESOURCESTRING(SEvtMajFinTele, "%s – Téléchargement de la mise à jour réussi.");
VW_RESOURCESTRING(SEvtMajDebTel, "%0:s – Démarrage du téléchargement de la mise à jour (%1:s).");
VW_RESOURCESTRING(SEvtMajClean, "Suppression de l'installation : %s.");
VW_RESOURCESTRING(SEvtMajErrTele, "%s – Echec du téléchargement de la mise à jour : %s.");
VW_RESOURCESTRING(SEvtMajPertInter, "Pas de connexion internet.");
VW_RESOURCESTRING(SEvtMajErrHttp, "Erreur Téléchargement. Erreur http %s.");
VW_RESOURCESTRING(SEvtMajErrConnecWinHttp, "Connexion internet impossible. Erreur http %d.");
// Takes the error as text between quotes, where the string above takes a number.
VW_RESOURCESTRING(SEvtMajErrConnecWinHttpV2, "Connexion internet impossible. Erreur http \"%s\"");
VW_RESOURCESTRING(SEvtMajErrSoapServeur, "%s – Erreur SOAP : %s.");
VW_RESOURCESTRING(SEvtMajInterOK, "Connexion internet établie.");
VW_RESOURCESTRING(SEvtMajDegradationProtocole, "Échec de la communication en HTTPS, repli vers HTTP.");
VW_RESOURCESTRING(SEvtMajChangProx, "Modification des paramètres de proxy http.");
VW_RESOURCESTRING(SEvtMajDemarrage, "Démarrage de Mise à jour automatique.");
VW_RESOURCESTRING(SEvtMajEnreNouvInstProd, "%s – Mise à jour automatique : nouveau référencement.");
VW_RESOURCESTRING(SEvtMajEnreMajProd, "%s – Mise à jour automatique : mise à jour du référencement.");
VW_RESOURCESTRING(SEvtMajEffacTele, "Le fichier d'installation suivant a été supprimé : %s.");
VW_RESOURCESTRING(SEvtMajFermeture, "Fermeture du service de mise à jour.");
VW_RESOURCESTRING(SEvtMajDemInst, "%0:s – Demande d'installation via le produit %1:s.");
VW_RESOURCESTRING(SEvtMajDemInstReEntrante, "%0:s – Annulation demande d'installation via le produit %1:s (installation déjà en cours).");
VW_RESOURCESTRING(SEvtMajDossierInaccessible, "Le produit %0:s ne peut pas être mis à jour car le service de mise à jour ne parvient pas à écrire dans le dossier %1:s.");
// The three placeholders have no index, so they are filled in order: product, reason, path.
// Rewording that moves one of them must also reorder the list in TEvenementRefusArret::GetTexte.
VW_RESOURCESTRING(SEvtMajRefusArret, "%s - Refus d'installation pour raisons produits : %s dans le chemin %s");
VW_RESOURCESTRING(SEvtMajErreurTeleIna, "Erreur inattendue lors du téléchargement de %s. Message d'erreur : %s");
VW_RESOURCESTRING(SEvtMajErrInstCreatProc, "Erreur lors de la création du processus de l'installation : %d.");
VW_RESOURCESTRING(SEvtMajTypeMimeInvalid, "%s – Type MIME Invalide : %s  - Contenu de la réponse : %s");
VW_RESOURCESTRING(SEvtMajPlaceDisponibleInsuffisante, "%s : Téléchargement annulé - La place disponible sur le lecteur %s est insuffisante (%d Mo restant)");
VW_RESOURCESTRING(SEvtMajRangeAbsent, "Téléchargement par range impossible, le header Content-Range est absent");
// Serves two outcomes of a restart: the second placeholder receives either the success wording or
// the notice that the operation is taking long.
VW_RESOURCESTRING(SEvtMajRelServNTOk, "Relancement du service Windows %s : %s");
VW_RESOURCESTRING(SEvtMajRelServNTRaison, "Relancement du service Windows %s impossible (raison %d)");
VW_RESOURCESTRING(SEvtMajRelServNTEchec, "Echec du relancement du service Windows %s (%s)");
VW_RESOURCESTRING(SEvtMajOperationReussie, "Opération effectuée avec succès");
// Fills the reason in both the restart and the stop failure sentences when no better explanation
// is stored.
VW_RESOURCESTRING(SEvtMajRaisonInconnue, "raison inconnue");
// Shared by TEvenementRelServNT and TEvenementEchecServiceNT, so a change of wording shows in
// both.
VW_RESOURCESTRING(SEvtMajOperationTarde, "L'opération tarde à être effectuée.");
VW_RESOURCESTRING(SEvtMajEchecServiceNT, "Echec de l'arrêt du service Windows %s : %s");
VW_RESOURCESTRING(SEvtMajChangOptDesactivation, "%s – Désactivation de la mise à jour automatique.");
// The hour is a number and the minutes are a string, because GetTexte pads the minutes to two
// digits itself.
VW_RESOURCESTRING(SEvtMajChangOptHeureFixe, "%s – Activation de la mise à jour silencieuse à %d:%s.");
VW_RESOURCESTRING(SEvtMajChangOptActivation, "%s – Activation de la mise à jour automatique.");
VW_RESOURCESTRING(SEvtMajLangueReussi, "Téléchargement réussi de %s vers %s");
// Used only when an HTTP code is stored; the next string is the same sentence without the code.
VW_RESOURCESTRING(SEvtMajLangueEchecCode, "Echec téléchargement de %s. Message d'erreur : %s (code %s)");
VW_RESOURCESTRING(SEvtMajLangueEchec, "Echec téléchargement de %s. Message d'erreur : %s");
VW_RESOURCESTRING(SEvtMajLangueInattendue,
                  "Erreur inattendue lors du téléchargement de langues supplémentaires. Message d'erreur : %s");
// The step is argument 0 and is printed as a number; the installer is 1 and the error 2.
VW_RESOURCESTRING(SEvtMajCacheEchec, "Echec étape %0:d utilisation du cache téléchargement de %1:s (%2:s)");
VW_RESOURCESTRING(SEvtMajCacheReussite, "Réussite utilisation du cache téléchargement de %0:s");
VW_RESOURCESTRING(SEvtMajMajeureEchec, "Echec installation %0:s (%1:s)");
VW_RESOURCESTRING(SEvtMajMajeureSucces, "Succès installation de %0:s (%1:s)");
VW_RESOURCESTRING(SEvtMajMajeureDemande, "Demande d'installation de la nouvelle version majeure %0:s");
// Not an event's sentence: LireNombre puts it in the EConvertError it throws, with the attribute
// name first and the refused text second.
VW_RESOURCESTRING(SEvtMajAttributIllisible, "L'attribut \"%s\" n'est pas un nombre : %s");

namespace {

// Leading sign, then decimal digits only.
bool LireDecimal(QStringView ATexte, int64_t AMin, int64_t AMax, int64_t& AValeur)
{
    // i marks the next character to read and is shared by the sign test, the length test and the
    // digit loop.
    qsizetype i = 0;
    bool negatif = false;
    // The size test comes first so that an empty text is not indexed. The sign is consumed by i++
    // and only '-' sets the flag; a second sign is then refused by the digit loop.
    if (i < ATexte.size() && (ATexte[i] == u'-' || ATexte[i] == u'+')) negatif = ATexte[i++] == u'-';
    // Refuses an empty text or a lone sign. The limit of 12 digits keeps v at 999999999999 or
    // less, far inside int64_t, so the loop cannot overflow. Leading zeros count towards the
    // limit, so thirteen characters such as 0000000000001 are refused.
    if (i >= ATexte.size() || ATexte.size() - i > 12) return false;
    int64_t v = 0;
    for (; i < ATexte.size(); ++i) {
        // Only the ASCII digits pass, so a space, a decimal point or a hexadecimal letter anywhere
        // makes the whole text invalid.
        if (ATexte[i] < u'0' || ATexte[i] > u'9') return false;
        // For "425", v goes through 4, 42 and 425.
        v = v * 10 + (ATexte[i].unicode() - u'0');
    }
    if (negatif) v = -v;
    // The bounds are inclusive and are tested after the sign is applied: with AMin at 0, "-1" is
    // refused while "-0" gives 0.
    if (v < AMin || v > AMax) return false;
    // Written on success only, so a caller's variable is left as it was when the function returns
    // false.
    AValeur = v;
    return true;
}

// Reads an attribute as a whole number between AMin and AMax, both included. Empty, malformed and
// out-of-range texts all end in the same EConvertError, so a caller that wants a default has to
// catch it, as TEvenementEchecKillProc does. Bounds of more than 12 digits would be pointless,
// since LireDecimal stops there.
int64_t LireNombre(const TNoeudDOM& AElement, QStringView ANom, int64_t AMin, int64_t AMax)
{
    const QString texte = AElement.GetAttribute(ANom);
    int64_t v = 0;
    if (!LireDecimal(texte, AMin, AMax, v))
        throw EConvertError(Format(LoadResString(SEvtMajAttributIllisible), {ANom.toString(), TexteCourtPourMessage(texte)}));
    return v;
}

// The first element child of that name; nil when none.
TNoeudDOM ElementFils(const TNoeudDOM& ANoeud, QLatin1StringView ANom)
{
    // AllerAuSuivant moves f itself on to the next sibling, and the loop ends when f becomes
    // empty. Only direct children are looked at, not deeper descendants.
    for (TNoeudDOM f = ANoeud.FirstChild(); f; f.AllerAuSuivant())
        if (f.EstElementNomme(ANom)) return f;
    // An empty node tests as false, which is how LireJournalSvcMaj recognises a missing element.
    return {};
}

// The text an element holds (its text and CDATA children).
QString TexteElement(const TNoeudDOM& e)
{
    // Accepts an empty node, so LireEntree can pass a child it did not find and get an empty
    // string.
    return e ? e.TexteContenu() : QString();
}

} // namespace

void TEvenementSvcMaj::EcrireTexte(TNoeudDOM& AElement, QStringView ANom, const QString& AValeur)
{
    AElement.SetAttribute(ANom.toString(), AValeur);
}

// Writes plain decimal digits with a leading minus when needed, the form LireDecimal reads back.
// The int64_t parameter takes both the signed and the unsigned 32-bit fields without loss.
void TEvenementSvcMaj::EcrireNombre(TNoeudDOM& AElement, QStringView ANom, int64_t AValeur)
{
    AElement.SetAttribute(ANom.toString(), QString::number(AValeur));
}

// The words True and False are what LireBooleen looks for first, so the two methods must keep the
// same spelling, apart from letter case.
void TEvenementSvcMaj::EcrireBooleen(TNoeudDOM& AElement, QStringView ANom, bool AValeur)
{
    AElement.SetAttribute(ANom.toString(), AValeur ? QStringLiteral("True") : QStringLiteral("False"));
}

// Returns the attribute as it stands, with no check; it is the numeric and Boolean readers that
// reject a value.
QString TEvenementSvcMaj::LireTexte(const TNoeudDOM& AElement, QStringView ANom)
{
    return AElement.GetAttribute(ANom);
}

int32_t TEvenementSvcMaj::LireEntier(const TNoeudDOM& AElement, QStringView ANom)
{
    // The bounds passed here make the narrowing cast exact. "2147483648" is one too many and
    // throws instead of wrapping to a negative number.
    return int32_t(LireNombre(AElement, ANom, INT32_MIN, INT32_MAX));
}

uint32_t TEvenementSvcMaj::LireCardinal(const TNoeudDOM& AElement, QStringView ANom)
{
    // Accepts 0 to 4294967295. A negative text throws, so it cannot turn into a large unsigned
    // value through the cast.
    return uint32_t(LireNombre(AElement, ANom, 0, UINT32_MAX));
}

// Accepts the two words in any letter case, then falls back to a number where every value but zero
// is true: "1" and "-1" give true, "0" gives false. Any other text, the empty one included, throws
// EConvertError from LireNombre.
bool TEvenementSvcMaj::LireBooleen(const TNoeudDOM& AElement, QStringView ANom)
{
    const QString texte = AElement.GetAttribute(ANom);
    if (texte.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (texte.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    return LireNombre(AElement, ANom, INT32_MIN, INT32_MAX) != 0;
}

// The pattern the event classes follow: the writer stores each field under a fixed attribute name
// and the reader below fetches it by that same name. Renaming an attribute on one side loses the
// field, and renaming it on both makes entries already written unreadable for that field.
void TEvenementNouvelleVersion::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireTexte(AElement, u"version", FVersion);
}

void TEvenementNouvelleVersion::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    FVersion = LireTexte(AElement, u"version");
}

// The version goes first because the template numbers its arguments: %0 is the version and %1 the
// product. With version 2027.1 and product X the sentence is "X – La nouvelle version 2027.1 est
// disponible."
QString TEvenementNouvelleVersion::GetTexte() { return Format(LoadResString(SEvtMajNouvelleVersion), {FVersion, FProduit}); }

// Only the product is stored; the rest of the sentence, including the reason for the delay, is
// fixed text.
void TEvenementServeurOccupe::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
}

void TEvenementServeurOccupe::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
}

QString TEvenementServeurOccupe::GetTexte() { return Format(LoadResString(SEvtMajServeurOccupe), {FProduit}); }

// The path is stored beside the product and closes the sentence as the place where the update was
// made.
void TEvenementFinInstallation::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireTexte(AElement, u"chemin", FChemin);
}

void TEvenementFinInstallation::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    FChemin = LireTexte(AElement, u"chemin");
}

QString TEvenementFinInstallation::GetTexte() { return Format(LoadResString(SEvtMajFinInstallation), {FProduit, FChemin}); }

// All four fields are written whatever the status, although GetTexte uses the message only for an
// exception and the stop reason only for a failure.
void TEvenementRelServNT::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"servNT", FServNT);
    EcrireTexte(AElement, u"message", FMessage);
    EcrireEnum(AElement, u"statut", FStatut);
    EcrireNombre(AElement, u"raisonarret", FRaisonarret);
}

void TEvenementRelServNT::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FServNT = LireTexte(AElement, u"servNT");
    FMessage = LireTexte(AElement, u"message");
    FStatut = LireEnum<TypeStatutRelancementServiceWindows>(AElement, u"statut");
    // Has to be a signed number even when the status makes no use of it; an empty or malformed
    // value throws and the event is not read.
    FRaisonarret = LireEntier(AElement, u"raisonarret");
}

// Uses the same servNT attribute as the two other Windows service events. XML names are
// case-sensitive, so the capitals are part of the format.
void TEvenementStopNT::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"servNT", FServNT);
}

void TEvenementStopNT::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FServNT = LireTexte(AElement, u"servNT");
}

QString TEvenementStopNT::GetTexte() { return Format(LoadResString(SEvtMajStopNT), {FServNT}); }

// Like the restart event but without a stop reason; its status is a separate enumeration, nested
// in this class.
void TEvenementEchecServiceNT::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"servNT", FServNT);
    EcrireTexte(AElement, u"message", FMessage);
    EcrireEnum(AElement, u"statut", FStatut);
}

void TEvenementEchecServiceNT::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FServNT = LireTexte(AElement, u"servNT");
    FMessage = LireTexte(AElement, u"message");
    // The type given to LireEnum must be the one FStatut was written with, since the restart event
    // has a different enumeration under the same attribute name.
    FStatut = LireEnum<TEvenementEchecServiceNT::TypeStatutEchecArretServiceWindows>(AElement, u"statut");
}

// Several process events store the same single processus attribute. Once written they differ by
// their class name alone, which selects the sentence.
void TEvenementRelanProc::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"processus", FProcessus);
}

void TEvenementRelanProc::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProcessus = LireTexte(AElement, u"processus");
}

QString TEvenementRelanProc::GetTexte() { return Format(LoadResString(SEvtMajRelanProc), {FProcessus}); }

// Holds the process that could not be opened; no system error code is kept with it.
void TEvenementPathProcessus::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"processus", FProcessus);
}

void TEvenementPathProcessus::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProcessus = LireTexte(AElement, u"processus");
}

QString TEvenementPathProcessus::GetTexte() { return Format(LoadResString(SEvtMajPathProcessus), {FProcessus}); }

// Keeps the product only, so the signature error code is not available when the journal is read
// back.
void TEvenementFichierNonSigne::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
}

void TEvenementFichierNonSigne::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
}

QString TEvenementFichierNonSigne::GetTexte() { return Format(LoadResString(SEvtMajFichierNonSigne), {FProduit}); }

void TEvenementInstChang::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
}

void TEvenementInstChang::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
}

QString TEvenementInstChang::GetTexte() { return Format(LoadResString(SEvtMajInstChang), {FProduit}); }

// Records a process that was stopped after it failed to close. The case where stopping it fails
// too has its own class, with an exit code.
void TEvenementKillProc::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"processus", FProcessus);
}

void TEvenementKillProc::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProcessus = LireTexte(AElement, u"processus");
}

QString TEvenementKillProc::GetTexte() { return Format(LoadResString(SEvtMajKillProc), {FProcessus}); }

void TEvenementEchecKillProc::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"processus", FProcessus);
    // The field is read back as unsigned, so codes above 2147483647 are kept as positive numbers.
    EcrireNombre(AElement, u"exitCode", FExitCode);
}

void TEvenementEchecKillProc::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProcessus = LireTexte(AElement, u"processus");
    // the service writes a failed process's code as it comes: anything else than a number is 0
    try {
        // LireCardinal also throws for a negative or too large number, so "-1" and "4294967296"
        // become 0 as well.
        FExitCode = LireCardinal(AElement, u"exitCode");
    } catch (const EConvertError&) {
        // Only the exit code is given up. The process name read above stays, and the event keeps
        // its own sentence instead of falling back to the MESSAGE element.
        FExitCode = 0;
    }
}

QString TEvenementEchecKillProc::GetTexte() { return Format(LoadResString(SEvtMajEchecKillProc), {FProcessus, FExitCode}); }

// Three values are stored, but the sentence shows only the product and the folder; param is
// available to code that holds the event.
void TEvenementDebutInst::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produitTelecharge", FProduitTelecharge);
    EcrireTexte(AElement, u"cheminInstalle", FCheminInstalle);
    EcrireTexte(AElement, u"param", FParam);
}

void TEvenementDebutInst::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduitTelecharge = LireTexte(AElement, u"produitTelecharge");
    FCheminInstalle = LireTexte(AElement, u"cheminInstalle");
    FParam = LireTexte(AElement, u"param");
}

// The product comes first and the folder second, in the order of the template's placeholders.
QString TEvenementDebutInst::GetTexte() { return Format(LoadResString(SEvtMajDebutInst), {FProduitTelecharge, FCheminInstalle}); }

void TEvenementArretApp::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"nomApplication", FNomApplication);
}

void TEvenementArretApp::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FNomApplication = LireTexte(AElement, u"nomApplication");
}

QString TEvenementArretApp::GetTexte() { return Format(LoadResString(SEvtMajArretApp), {FNomApplication}); }

void TEvenementErrImp::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireNombre(AElement, u"erreurProc", FErreurProc);
}

void TEvenementErrImp::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    // Nothing catches a bad value here, unlike the exit code of TEvenementEchecKillProc: an
    // unreadable number makes the reading of the whole event fail.
    FErreurProc = LireCardinal(AElement, u"erreurProc");
}

QString TEvenementErrImp::GetTexte() { return Format(LoadResString(SEvtMajErrImp), {FErreurProc}); }

// Carries the installer's error as ready-made text, whereas TEvenementErrImp carries a number.
void TEvenementErrPre::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"stringErreur", FStringErreur);
}

void TEvenementErrPre::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FStringErreur = LireTexte(AElement, u"stringErreur");
}

QString TEvenementErrPre::GetTexte() { return Format(LoadResString(SEvtMajErrPre), {FStringErreur}); }

void TEvenementTimeOut::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireNombre(AElement, u"timeOut", FTimeOut);
}

void TEvenementTimeOut::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    // The delay is not shown, yet it still has to be a valid unsigned number for the event to be
    // read.
    FTimeOut = LireCardinal(AElement, u"timeOut");
}

QString TEvenementTimeOut::GetTexte() { return LoadResString(SEvtMajTimeOut); }

// First registration of a product. A new registration and an updated one are separate classes
// further down, with the same single attribute and other sentences.
void TEvenementEnreProd::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
}

void TEvenementEnreProd::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
}

QString TEvenementEnreProd::GetTexte() { return Format(LoadResString(SEvtMajEnreProd), {FProduit}); }

void TEvenementErrConnex::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
}

void TEvenementErrConnex::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
}

QString TEvenementErrConnex::GetTexte() { return Format(LoadResString(SEvtMajErrConnex), {FProduit}); }

// Holds only the text of the communication error; the product and process are recorded by
// TEvenementErrNamedPipe.
void TEvenementErrNamedPipeMess::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"message", FMessage);
}

void TEvenementErrNamedPipeMess::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FMessage = LireTexte(AElement, u"message");
}

QString TEvenementErrNamedPipeMess::GetTexte() { return Format(LoadResString(SEvtMajErrNamedPipeMess), {FMessage}); }

// The process description is free text here and is inserted in the sentence unchanged.
void TEvenementErrNamedPipe::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireTexte(AElement, u"processInfo", FProcessInfo);
}

void TEvenementErrNamedPipe::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    FProcessInfo = LireTexte(AElement, u"processInfo");
}

QString TEvenementErrNamedPipe::GetTexte() { return Format(LoadResString(SEvtMajErrNamedPipe), {FProduit, FProcessInfo}); }

// Stores the option as two Booleans and a time in minutes since midnight, as the division by 60 in
// GetTexte shows: 425 stands for 7:05.
void TEvenementChangOpt::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireBooleen(AElement, u"majAuto", FMajAuto);
    EcrireBooleen(AElement, u"heureFixe", FHeureFixe);
    // Written even when no fixed time is chosen, because the reader requires a number in this
    // attribute.
    EcrireNombre(AElement, u"horaire", FHoraire);
}

void TEvenementChangOpt::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    // The two Booleans may arrive as words or as numbers; LireBooleen handles both.
    FMajAuto = LireBooleen(AElement, u"majAuto");
    FHeureFixe = LireBooleen(AElement, u"heureFixe");
    FHoraire = LireEntier(AElement, u"horaire");
}

// The version is written before the product, but attributes are looked up by name, so this order
// has no effect on reading.
void TEvenementMeillVers::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"version", FVersion);
    EcrireTexte(AElement, u"produit", FProduit);
}

void TEvenementMeillVers::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FVersion = LireTexte(AElement, u"version");
    FProduit = LireTexte(AElement, u"produit");
}

// The placeholders have no index, so the list has to name the product first and the version
// second, the reverse of the order in which they are stored.
QString TEvenementMeillVers::GetTexte() { return Format(LoadResString(SEvtMajMeillVers), {FProduit, FVersion}); }

void TEvenementTraceInfo::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireTexte(AElement, u"version", FVersion);
}

void TEvenementTraceInfo::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    FVersion = LireTexte(AElement, u"version");
}

QString TEvenementTraceInfo::GetTexte() { return Format(LoadResString(SEvtMajTraceInfo), {FVersion, FProduit}); }

// Stores the same two attributes as TEvenementMeillVers, for a version that was found; the class
// name alone separates the two.
void TEvenementVersionExacte::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"version", FVersion);
    EcrireTexte(AElement, u"produit", FProduit);
}

void TEvenementVersionExacte::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FVersion = LireTexte(AElement, u"version");
    FProduit = LireTexte(AElement, u"produit");
}

QString TEvenementVersionExacte::GetTexte() { return Format(LoadResString(SEvtMajVersionExacte), {FProduit, FVersion}); }

void TEvenementFinTele::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
}

void TEvenementFinTele::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
}

QString TEvenementFinTele::GetTexte() { return Format(LoadResString(SEvtMajFinTele), {FProduit}); }

// Keeps the download address with the product, and the sentence puts it between brackets.
void TEvenementDebTel::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireTexte(AElement, u"url", FUrl);
}

void TEvenementDebTel::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    FUrl = LireTexte(AElement, u"url");
}

QString TEvenementDebTel::GetTexte() { return Format(LoadResString(SEvtMajDebTel), {FProduit, FUrl}); }

void TEvenementClean::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
}

void TEvenementClean::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
}

QString TEvenementClean::GetTexte() { return Format(LoadResString(SEvtMajClean), {FProduit}); }

// The message is free text that explains the failure and ends up after the colon in the sentence.
void TEvenementErrTele::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireTexte(AElement, u"message", FMessage);
}

void TEvenementErrTele::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    FMessage = LireTexte(AElement, u"message");
}

QString TEvenementErrTele::GetTexte() { return Format(LoadResString(SEvtMajErrTele), {FProduit, FMessage}); }

// The sentence is fixed, so nothing read from the entry can change it.
QString TEvenementPertInter::GetTexte() { return LoadResString(SEvtMajPertInter); }

// The status is kept as text and printed with %s, so a value that is not a number is accepted too.
void TEvenementErrHttp::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"status", FStatus);
}

void TEvenementErrHttp::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FStatus = LireTexte(AElement, u"status");
}

QString TEvenementErrHttp::GetTexte() { return Format(LoadResString(SEvtMajErrHttp), {FStatus}); }

void TEvenementErrConnecWinHttp::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireNombre(AElement, u"codeErreur", FCodeErreur);
}

void TEvenementErrConnecWinHttp::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    // A signed number, as negative codes are allowed. An unreadable one throws and the event is
    // lost in favour of the MESSAGE text.
    FCodeErreur = LireEntier(AElement, u"codeErreur");
}

QString TEvenementErrConnecWinHttp::GetTexte() { return Format(LoadResString(SEvtMajErrConnecWinHttp), {FCodeErreur}); }

// Variant of the previous event that keeps a text instead of a number. The two have different
// class names and attribute names, so entries of either form can be read.
void TEvenementErrConnecWinHttpV2::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"messageerreurhttp", FMessageerreurhttp);
}

void TEvenementErrConnecWinHttpV2::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FMessageerreurhttp = LireTexte(AElement, u"messageerreurhttp");
}

QString TEvenementErrConnecWinHttpV2::GetTexte() { return Format(LoadResString(SEvtMajErrConnecWinHttpV2), {FMessageerreurhttp}); }

void TEvenementErrSoapServeur::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"message", FMessage);
    EcrireTexte(AElement, u"produit", FProduit);
}

void TEvenementErrSoapServeur::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FMessage = LireTexte(AElement, u"message");
    FProduit = LireTexte(AElement, u"produit");
}

// The list starts with the product although the message is stored first, because the template
// opens with the product.
QString TEvenementErrSoapServeur::GetTexte() { return Format(LoadResString(SEvtMajErrSoapServeur), {FProduit, FMessage}); }

QString TEvenementInterOK::GetTexte() { return LoadResString(SEvtMajInterOK); }

QString TEvenementDegradationProtocole::GetTexte() { return LoadResString(SEvtMajDegradationProtocole); }

QString TEvenementChangProx::GetTexte() { return LoadResString(SEvtMajChangProx); }

QString TEvenementDemarrage::GetTexte() { return LoadResString(SEvtMajDemarrage); }

// Same content as TEvenementEnreProd and TEvenementEnreMajProd; the choice between first, new and
// updated registration lies in the class name.
void TEvenementEnreNouvInstProd::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
}

void TEvenementEnreNouvInstProd::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
}

QString TEvenementEnreNouvInstProd::GetTexte() { return Format(LoadResString(SEvtMajEnreNouvInstProd), {FProduit}); }

void TEvenementEnreMajProd::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
}

void TEvenementEnreMajProd::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
}

QString TEvenementEnreMajProd::GetTexte() { return Format(LoadResString(SEvtMajEnreMajProd), {FProduit}); }

// The path of the deleted installation file is the only thing stored; no product is kept with it.
void TEvenementEffacTele::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"chemin", FChemin);
}

void TEvenementEffacTele::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FChemin = LireTexte(AElement, u"chemin");
}

QString TEvenementEffacTele::GetTexte() { return Format(LoadResString(SEvtMajEffacTele), {FChemin}); }

QString TEvenementFermeture::GetTexte() { return LoadResString(SEvtMajFermeture); }

void TEvenementDemInst::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireTexte(AElement, u"chemin", FChemin);
}

void TEvenementDemInst::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    FChemin = LireTexte(AElement, u"chemin");
}

QString TEvenementDemInst::GetTexte() { return Format(LoadResString(SEvtMajDemInst), {FProduit, FChemin}); }

// Has the same attributes as TEvenementDemInst; the class alone tells that the request was
// cancelled because an installation was already running.
void TEvenementDemInstReEntrante::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireTexte(AElement, u"chemin", FChemin);
}

void TEvenementDemInstReEntrante::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    FChemin = LireTexte(AElement, u"chemin");
}

QString TEvenementDemInstReEntrante::GetTexte() { return Format(LoadResString(SEvtMajDemInstReEntrante), {FProduit, FChemin}); }

// Stores the folder that could not be written to, so that the sentence can name both it and the
// product.
void TEvenementDossierInaccessible::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireTexte(AElement, u"dossier", FDossier);
}

void TEvenementDossierInaccessible::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    FDossier = LireTexte(AElement, u"dossier");
}

QString TEvenementDossierInaccessible::GetTexte() { return Format(LoadResString(SEvtMajDossierInaccessible), {FProduit, FDossier}); }

void TEvenementRefusArret::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireTexte(AElement, u"message", FMessage);
    EcrireTexte(AElement, u"chemin", FChemin);
}

void TEvenementRefusArret::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    FMessage = LireTexte(AElement, u"message");
    FChemin = LireTexte(AElement, u"chemin");
}

// This order is what ties each value to its placeholder: the reason stands before the path in the
// sentence.
QString TEvenementRefusArret::GetTexte() { return Format(LoadResString(SEvtMajRefusArret), {FProduit, FMessage, FChemin}); }

void TEvenementErreurTeleIna::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    // These two attribute names begin with a capital, unlike the stringErreur of TEvenementErrPre.
    // Making them uniform would break the reading of entries already written.
    EcrireTexte(AElement, u"StringErreur", FStringErreur);
    EcrireTexte(AElement, u"CheminExe", FCheminExe);
}

void TEvenementErreurTeleIna::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FStringErreur = LireTexte(AElement, u"StringErreur");
    FCheminExe = LireTexte(AElement, u"CheminExe");
}

// The executable's path fills the first placeholder and the error the second, the reverse of the
// storage order.
QString TEvenementErreurTeleIna::GetTexte() { return Format(LoadResString(SEvtMajErreurTeleIna), {FCheminExe, FStringErreur}); }

void TEvenementErrInstCreatProc::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireNombre(AElement, u"cardinalErreur", FCardinalErreur);
}

void TEvenementErrInstCreatProc::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    // Takes the full unsigned 32-bit range, so a large system error code is read without becoming
    // negative.
    FCardinalErreur = LireCardinal(AElement, u"cardinalErreur");
}

QString TEvenementErrInstCreatProc::GetTexte() { return Format(LoadResString(SEvtMajErrInstCreatProc), {FCardinalErreur}); }

void TEvenementTypeMimeInvalid::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireTexte(AElement, u"typeMime", FTypeMime);
    // The message attribute holds the content of the response here, as the template's last
    // placeholder shows, not an error text.
    EcrireTexte(AElement, u"message", FMessage);
}

void TEvenementTypeMimeInvalid::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    FTypeMime = LireTexte(AElement, u"typeMime");
    FMessage = LireTexte(AElement, u"message");
}

QString TEvenementTypeMimeInvalid::GetTexte() { return Format(LoadResString(SEvtMajTypeMimeInvalid), {FProduit, FTypeMime, FMessage}); }

void TEvenementTelechargementLangue::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    // A plain number that chooses the sentence in GetTexte: 0 for success, 1 for a failure, 2 for
    // an unexpected error. The other fields are written in all three cases.
    EcrireNombre(AElement, u"natureevenement", FNatureevenement);
    EcrireTexte(AElement, u"codehttp", FCodehttp);
    EcrireTexte(AElement, u"chaineerreur", FChaineerreur);
    EcrireTexte(AElement, u"url", FUrl);
    EcrireTexte(AElement, u"fichier", FFichier);
}

void TEvenementTelechargementLangue::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FNatureevenement = LireEntier(AElement, u"natureevenement");
    // The HTTP code is text and may be empty; GetTexte then leaves out the part in brackets.
    FCodehttp = LireTexte(AElement, u"codehttp");
    FChaineerreur = LireTexte(AElement, u"chaineerreur");
    FUrl = LireTexte(AElement, u"url");
    FFichier = LireTexte(AElement, u"fichier");
}

void TEvenementPlaceDisponibleInsuffisante::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produit", FProduit);
    EcrireNombre(AElement, u"placelibre", FPlacelibre);
    EcrireTexte(AElement, u"lecteur", FLecteur);
}

void TEvenementPlaceDisponibleInsuffisante::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduit = LireTexte(AElement, u"produit");
    // The free space is a signed 32-bit count, printed in megabytes by the sentence.
    FPlacelibre = LireEntier(AElement, u"placelibre");
    FLecteur = LireTexte(AElement, u"lecteur");
}

// The drive comes before the free space, as in the template: %s takes the drive and %d the number.
QString TEvenementPlaceDisponibleInsuffisante::GetTexte() { return Format(LoadResString(SEvtMajPlaceDisponibleInsuffisante), {FProduit, FLecteur, FPlacelibre}); }

QString TEvenementRangeAbsent::GetTexte() { return LoadResString(SEvtMajRangeAbsent); }

// No separate success flag is stored: an empty erreur means that the cache was used successfully.
void TEvenementUtilisationCacheTelechargement::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"exeinstallation", FExeinstallation);
    EcrireTexte(AElement, u"erreur", FErreur);
    EcrireNombre(AElement, u"etape", FEtape);
}

void TEvenementUtilisationCacheTelechargement::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FExeinstallation = LireTexte(AElement, u"exeinstallation");
    FErreur = LireTexte(AElement, u"erreur");
    FEtape = LireEntier(AElement, u"etape");
}

// One class covers the request, the success and the failure of a major installation. Which one
// applies follows from which of erreur and chemininstall is filled, so a writer must leave the
// others empty.
void TEvenementInstallationMajeure::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    EcrireTexte(AElement, u"produitmajeur", FProduitmajeur);
    EcrireTexte(AElement, u"erreur", FErreur);
    EcrireTexte(AElement, u"chemininstall", FChemininstall);
}

void TEvenementInstallationMajeure::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    FProduitmajeur = LireTexte(AElement, u"produitmajeur");
    FErreur = LireTexte(AElement, u"erreur");
    FChemininstall = LireTexte(AElement, u"chemininstall");
}

// The status picks the template, then the template decides which other field is used. The stop
// reason matters only for a failure and the stored message only for an exception.
QString TEvenementRelServNT::GetTexte()
{
    switch (FStatut) {
    case TypeStatutRelancementServiceWindows::SRSW_Succes:
        return Format(LoadResString(SEvtMajRelServNTOk), {FServNT, LoadResString(SEvtMajOperationReussie)});
    case TypeStatutRelancementServiceWindows::SRSW_Echec:
        // With service X and reason 5 this gives "Relancement du service Windows X impossible
        // (raison 5)". Zero means that no reason is known, and the next line says so in words.
        if (FRaisonarret != 0) return Format(LoadResString(SEvtMajRelServNTRaison), {FServNT, FRaisonarret});
        return Format(LoadResString(SEvtMajRelServNTEchec), {FServNT, LoadResString(SEvtMajRaisonInconnue)});
    case TypeStatutRelancementServiceWindows::SRSW_Exception:
        return Format(LoadResString(SEvtMajRelServNTEchec), {FServNT, FMessage});
    case TypeStatutRelancementServiceWindows::SRSW_DemarrageLongEnCours:
        // A long start is not a failure, so it uses the neutral template of the success case with
        // another ending.
        return Format(LoadResString(SEvtMajRelServNTOk), {FServNT, LoadResString(SEvtMajOperationTarde)});
    }
    // Reached when the status matches none of the cases, in which case the text is empty.
    return {};
}

// All three statuses share one template; the switch only chooses the reason placed after the
// colon.
QString TEvenementEchecServiceNT::GetTexte()
{
    QString raison;
    switch (FStatut) {
    case TypeStatutEchecArretServiceWindows::SEASW_Echec: raison = LoadResString(SEvtMajRaisonInconnue); break;
    case TypeStatutEchecArretServiceWindows::SEASW_Exception: raison = FMessage; break;
    case TypeStatutEchecArretServiceWindows::SEASW_ArretLongEnCours: raison = LoadResString(SEvtMajOperationTarde); break;
    // A status outside the three known ones gives an empty text rather than a sentence without a
    // reason.
    default: return {};
    }
    return Format(LoadResString(SEvtMajEchecServiceNT), {FServNT, raison});
}

QString TEvenementChangOpt::GetTexte()
{
    // Tested first, because a deactivated update makes the fixed time irrelevant even when it is
    // still stored.
    if (!FMajAuto) return Format(LoadResString(SEvtMajChangOptDesactivation), {FProduit});
    // The time is split into hours and minutes: 425 gives 425 / 60 = 7 and 425 % 60 = 5, padded to
    // "05", so the sentence ends in "7:05". Without the padding it would read "7:5". The hour
    // itself is not padded.
    if (FHeureFixe)
        return Format(LoadResString(SEvtMajChangOptHeureFixe),
                      {FProduit, FHoraire / 60, QStringLiteral("%1").arg(FHoraire % 60, 2, 10, QLatin1Char('0'))});
    return Format(LoadResString(SEvtMajChangOptActivation), {FProduit});
}

// Turns the stored nature into one of the four language download sentences. Success names the
// address and the file, a failure the address and the error, and the unexpected case the error
// alone.
QString TEvenementTelechargementLangue::GetTexte()
{
    switch (FNatureevenement) {
    case 0: return Format(LoadResString(SEvtMajLangueReussi), {FUrl, FFichier});
    case 1:
        // The code goes last in the list because it stands at the end of the sentence, after the
        // error message.
        if (!FCodehttp.isEmpty()) return Format(LoadResString(SEvtMajLangueEchecCode), {FUrl, FChaineerreur, FCodehttp});
        return Format(LoadResString(SEvtMajLangueEchec), {FUrl, FChaineerreur});
    case 2: return Format(LoadResString(SEvtMajLangueInattendue), {FChaineerreur});
    // An unknown nature gives an empty text. The event still exists, so LireEntree keeps that
    // empty text and does not turn to the MESSAGE element.
    default: return {};
    }
}

QString TEvenementUtilisationCacheTelechargement::GetTexte()
{
    // The step number appears only in the failure sentence; on success it is stored but not shown.
    if (!FErreur.isEmpty()) return Format(LoadResString(SEvtMajCacheEchec), {FEtape, FExeinstallation, FErreur});
    return Format(LoadResString(SEvtMajCacheReussite), {FExeinstallation});
}

// The order of the tests sets the priority: an error wins over an installation path, and with
// neither the entry is taken as a request.
QString TEvenementInstallationMajeure::GetTexte()
{
    if (!FErreur.isEmpty()) return Format(LoadResString(SEvtMajMajeureEchec), {FProduitmajeur, FErreur});
    if (!FChemininstall.isEmpty()) return Format(LoadResString(SEvtMajMajeureSucces), {FProduitmajeur, FChemininstall});
    return Format(LoadResString(SEvtMajMajeureDemande), {FProduitmajeur});
}

// Declares the class information of every event class so that it can be created by name, and
// therefore has to run before a journal is read. A new event needs a line here and its name in
// NomsClassesEvenementsSvcMaj: without the name, CreerEvenementSvcMaj turns its entries away.
void DeclarerClassesEvenementsSvcMaj()
{
    TEvenementNouvelleVersion::DeclarerMetaInfoClasse();
    TEvenementServeurOccupe::DeclarerMetaInfoClasse();
    TEvenementFinInstallation::DeclarerMetaInfoClasse();
    TEvenementRelServNT::DeclarerMetaInfoClasse();
    TEvenementStopNT::DeclarerMetaInfoClasse();
    TEvenementEchecServiceNT::DeclarerMetaInfoClasse();
    TEvenementRelanProc::DeclarerMetaInfoClasse();
    TEvenementPathProcessus::DeclarerMetaInfoClasse();
    TEvenementFichierNonSigne::DeclarerMetaInfoClasse();
    TEvenementInstChang::DeclarerMetaInfoClasse();
    TEvenementKillProc::DeclarerMetaInfoClasse();
    TEvenementEchecKillProc::DeclarerMetaInfoClasse();
    TEvenementDebutInst::DeclarerMetaInfoClasse();
    TEvenementArretApp::DeclarerMetaInfoClasse();
    TEvenementErrImp::DeclarerMetaInfoClasse();
    TEvenementErrPre::DeclarerMetaInfoClasse();
    TEvenementTimeOut::DeclarerMetaInfoClasse();
    TEvenementEnreProd::DeclarerMetaInfoClasse();
    TEvenementErrConnex::DeclarerMetaInfoClasse();
    TEvenementErrNamedPipeMess::DeclarerMetaInfoClasse();
    TEvenementErrNamedPipe::DeclarerMetaInfoClasse();
    TEvenementChangOpt::DeclarerMetaInfoClasse();
    TEvenementMeillVers::DeclarerMetaInfoClasse();
    TEvenementTraceInfo::DeclarerMetaInfoClasse();
    TEvenementVersionExacte::DeclarerMetaInfoClasse();
    TEvenementFinTele::DeclarerMetaInfoClasse();
    TEvenementDebTel::DeclarerMetaInfoClasse();
    TEvenementClean::DeclarerMetaInfoClasse();
    TEvenementErrTele::DeclarerMetaInfoClasse();
    TEvenementPertInter::DeclarerMetaInfoClasse();
    TEvenementErrHttp::DeclarerMetaInfoClasse();
    TEvenementErrConnecWinHttp::DeclarerMetaInfoClasse();
    TEvenementErrConnecWinHttpV2::DeclarerMetaInfoClasse();
    TEvenementErrSoapServeur::DeclarerMetaInfoClasse();
    TEvenementInterOK::DeclarerMetaInfoClasse();
    TEvenementDegradationProtocole::DeclarerMetaInfoClasse();
    TEvenementChangProx::DeclarerMetaInfoClasse();
    TEvenementDemarrage::DeclarerMetaInfoClasse();
    TEvenementEnreNouvInstProd::DeclarerMetaInfoClasse();
    TEvenementEnreMajProd::DeclarerMetaInfoClasse();
    TEvenementEffacTele::DeclarerMetaInfoClasse();
    TEvenementFermeture::DeclarerMetaInfoClasse();
    TEvenementDemInst::DeclarerMetaInfoClasse();
    TEvenementDemInstReEntrante::DeclarerMetaInfoClasse();
    TEvenementDossierInaccessible::DeclarerMetaInfoClasse();
    TEvenementRefusArret::DeclarerMetaInfoClasse();
    TEvenementErreurTeleIna::DeclarerMetaInfoClasse();
    TEvenementErrInstCreatProc::DeclarerMetaInfoClasse();
    TEvenementTypeMimeInvalid::DeclarerMetaInfoClasse();
    TEvenementTelechargementLangue::DeclarerMetaInfoClasse();
    TEvenementPlaceDisponibleInsuffisante::DeclarerMetaInfoClasse();
    TEvenementRangeAbsent::DeclarerMetaInfoClasse();
    TEvenementUtilisationCacheTelechargement::DeclarerMetaInfoClasse();
    TEvenementInstallationMajeure::DeclarerMetaInfoClasse();
}

// Gives the class names an entry may carry, in the same order as the declarations above.
// CreerEvenementSvcMaj builds both of its lookup sets from this list, so adding a name here is
// enough to have it accepted.
const QStringList& NomsClassesEvenementsSvcMaj()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList noms = {
    QStringLiteral("TEvenementNouvelleVersion"),
    QStringLiteral("TEvenementServeurOccupe"),
    QStringLiteral("TEvenementFinInstallation"),
    QStringLiteral("TEvenementRelServNT"),
    QStringLiteral("TEvenementStopNT"),
    QStringLiteral("TEvenementEchecServiceNT"),
    QStringLiteral("TEvenementRelanProc"),
    QStringLiteral("TEvenementPathProcessus"),
    QStringLiteral("TEvenementFichierNonSigne"),
    QStringLiteral("TEvenementInstChang"),
    QStringLiteral("TEvenementKillProc"),
    QStringLiteral("TEvenementEchecKillProc"),
    QStringLiteral("TEvenementDebutInst"),
    QStringLiteral("TEvenementArretApp"),
    QStringLiteral("TEvenementErrImp"),
    QStringLiteral("TEvenementErrPre"),
    QStringLiteral("TEvenementTimeOut"),
    QStringLiteral("TEvenementEnreProd"),
    QStringLiteral("TEvenementErrConnex"),
    QStringLiteral("TEvenementErrNamedPipeMess"),
    QStringLiteral("TEvenementErrNamedPipe"),
    QStringLiteral("TEvenementChangOpt"),
    QStringLiteral("TEvenementMeillVers"),
    QStringLiteral("TEvenementTraceInfo"),
    QStringLiteral("TEvenementVersionExacte"),
    QStringLiteral("TEvenementFinTele"),
    QStringLiteral("TEvenementDebTel"),
    QStringLiteral("TEvenementClean"),
    QStringLiteral("TEvenementErrTele"),
    QStringLiteral("TEvenementPertInter"),
    QStringLiteral("TEvenementErrHttp"),
    QStringLiteral("TEvenementErrConnecWinHttp"),
    QStringLiteral("TEvenementErrConnecWinHttpV2"),
    QStringLiteral("TEvenementErrSoapServeur"),
    QStringLiteral("TEvenementInterOK"),
    QStringLiteral("TEvenementDegradationProtocole"),
    QStringLiteral("TEvenementChangProx"),
    QStringLiteral("TEvenementDemarrage"),
    QStringLiteral("TEvenementEnreNouvInstProd"),
    QStringLiteral("TEvenementEnreMajProd"),
    QStringLiteral("TEvenementEffacTele"),
    QStringLiteral("TEvenementFermeture"),
    QStringLiteral("TEvenementDemInst"),
    QStringLiteral("TEvenementDemInstReEntrante"),
    QStringLiteral("TEvenementDossierInaccessible"),
    QStringLiteral("TEvenementRefusArret"),
    QStringLiteral("TEvenementErreurTeleIna"),
    QStringLiteral("TEvenementErrInstCreatProc"),
    QStringLiteral("TEvenementTypeMimeInvalid"),
    QStringLiteral("TEvenementTelechargementLangue"),
    QStringLiteral("TEvenementPlaceDisponibleInsuffisante"),
    QStringLiteral("TEvenementRangeAbsent"),
    QStringLiteral("TEvenementUtilisationCacheTelechargement"),
    QStringLiteral("TEvenementInstallationMajeure"),
    };
    return noms;
}

// Rebuilds one event from its EVENT element, or returns an empty pointer when the name is not on
// the list, the object is not an update event or reading it throws. Callers treat an empty result
// as a normal case, not as an error.
RefPtr<IEvenementJournal> CreerEvenementSvcMaj(const TNoeudDOM& AEntree)
{
    // the allow-list: the page comes from another process, whose names reach no other class
    static const QSet<QString> admis = [] {
        QSet<QString> s;
        // Upper-casing both sides makes the comparison ignore letter case, so a name in another
        // case is still admitted.
        for (const QString& n : NomsClassesEvenementsSvcMaj()) s.insert(n.toUpper());
        return s;
    }();
    // the names as the service writes them, found without an upper-case copy
    static const QSet<QString> exacts = [] {
        QSet<QString> s;
        // Keeps the declared spelling, so the usual entry is recognised with one lookup.
        for (const QString& n : NomsClassesEvenementsSvcMaj()) s.insert(n);
        return s;
    }();
    // An empty node or a node that is not an element has no attributes to read.
    if (!AEntree || !AEntree.EstElement()) return {};
    // Kept between calls so that a page of thousands of entries does not build the same string
    // each time.
    static const QString metainfo = QStringLiteral("metainfo");
    const QString nom = AEntree.GetAttribute(metainfo);
    // The cheap tests come first: the length limit rejects an overlong name before it is hashed or
    // copied, and toUpper runs only when the exact spelling is not found. The longest listed name
    // has 40 characters; one above 64 would be refused even if it were on the list.
    if (nom.isEmpty() || nom.size() > 64 || (!exacts.contains(nom) && !admis.contains(nom.toUpper()))) return {};
    try {
        // Reached only once the name has passed the list, so the page cannot make the deserialiser
        // create a class outside it.
        const RefPtr<IFSSerialisableXml> objet = TFSSerialisationXml::DeserialiserDepuisXml(AEntree);
        // The name check is made on text, while this one is made on the object itself: it must
        // really derive from TEvenementSvcMaj.
        if (!objet || !dynamic_cast<TEvenementSvcMaj*>(objet.Get())) return {};
        return Interroger<IEvenementJournal>(objet);
    } catch (const std::exception&) {
        // A bad attribute, such as a number that cannot be read, costs this event only; LireEntree
        // then shows the entry's MESSAGE text.
        return {};
    }
}

namespace {

// Builds one journal line. The sentence comes from the event when there is one and from the
// MESSAGE element otherwise, while the date and the status always come from the entry's own
// children.
TypeEntreeJournalSvcMaj LireEntree(const TNoeudDOM& e)
{
    TypeEntreeJournalSvcMaj entree;
    entree.Evenement = CreerEvenementSvcMaj(e);
    if (entree.Evenement) {
        try {
            // The sentence is made once, here, and stored in the entry.
            entree.Texte = entree.Evenement->GetTexte();
        } catch (const std::exception&) {
            // An event that cannot be worded is dropped, which makes the test after the loop
            // choose the MESSAGE text.
            entree.Evenement = nullptr;
        }
    }
    // the entry's own elements in one pass over its children (a page holds thousands)
    TNoeudDOM message, date, statut;
    for (TNoeudDOM f = e.FirstChild(); f; f.AllerAuSuivant()) {
        // The first child of each name is kept. A second MESSAGE fails the emptiness test, matches
        // neither of the other names and is ignored.
        if (!message && f.EstElementNomme(QLatin1StringView("MESSAGE"))) message = f;
        else if (!date && f.EstElementNomme(QLatin1StringView("DATE"))) date = f;
        else if (!statut && f.EstElementNomme(QLatin1StringView("STATUT"))) statut = f;
    }
    // Has to come after the loop, since message is only known then.
    if (!entree.Evenement) entree.Texte = TexteElement(message);
    // The date stays as text, exactly as the page gives it; no format is checked here.
    entree.Date = TexteElement(date);
    // toInt returns 0 when the element is missing, empty or not a number, so 0 can also mean that
    // no status was readable.
    entree.Statut = TexteElement(statut).toInt();
    return entree;
}

} // namespace

// Reads a journal from a document already in memory. A missing document, root or EVENTS element
// gives an empty list, which callers cannot tell from a journal without entries.
QList<TypeEntreeJournalSvcMaj> LireJournalSvcMaj(const TDocumentDOM& ADocument)
{
    QList<TypeEntreeJournalSvcMaj> r;
    if (!ADocument) return r;
    const TNoeudDOM racine = ADocument.DocumentElement();
    if (!racine) return r;
    // EVENTS must be a direct child of the root, because ElementFils does not search deeper.
    const TNoeudDOM evenements = ElementFils(racine, QLatin1StringView("EVENTS"));
    if (!evenements) return r;
    qsizetype nombre = 0;
    // Counts every child, including any that is not an EVENT, so the number is an upper limit. It
    // only serves to reserve room once and spare the list from growing step by step.
    for (TNoeudDOM e = evenements.FirstChild(); e; e.AllerAuSuivant()) ++nombre;
    r.reserve(nombre);
    // A second walk from the first child. The entries keep the order of the page, and children
    // with another name are skipped.
    for (TNoeudDOM e = evenements.FirstChild(); e; e.AllerAuSuivant())
        if (e.EstElementNomme(QLatin1StringView("EVENT"))) r.append(LireEntree(e));
    return r;
}

// Same result type from the raw bytes of a page. The elements under EVENTS are handed over one at
// a time, so this overload holds no TDocumentDOM of its own.
QList<TypeEntreeJournalSvcMaj> LireJournalSvcMaj(const QByteArray& APage)
{
    QList<TypeEntreeJournalSvcMaj> r;
    // The lambda captures r by reference, which is valid as long as Parcourir makes its calls
    // before it returns.
    TDocumentDOM::Parcourir(APage, QLatin1StringView("EVENTS"), [&r](const TNoeudDOM& e) {
        // The same name test as in the overload above, so both readers keep the same kind of
        // children.
        if (e.EstElementNomme(QLatin1StringView("EVENT"))) r.append(LireEntree(e));
    });
    return r;
}
