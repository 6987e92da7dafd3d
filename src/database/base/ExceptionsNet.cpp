/*
 * Builds the titles and messages of the exceptions that abandon a reading, and streams the fields
 * that the family adds to its inherited part. A constructor stores its cause or parameters first,
 * then derives the texts from them. Serialiser writes the finished title beside the fields, and
 * Deserialiser takes everything back in the same order without deriving it again, so a received
 * exception shows the sender's wording. DeclarerExceptionsNet has to run before the first received
 * exception is decoded.
 */
#include "database/base/ExceptionsNet.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SLectureBaseImpossible, "Lecture de la base impossible");
VW_RESOURCESTRING(SConsultationBaseClientImpossible, "Consultation de la base client impossible !");
VW_RESOURCESTRING(SCertificatIntervenantManquant,
                  "Il vous manque le certificat \"Intervenant VOR\" pour lire des bases client !!!");
VW_RESOURCESTRING(SServiceWebRGPDInjoignable, "Service Web RGPD injoignable");
VW_RESOURCESTRING(SLectureFichierDonneesImpossible, "Lecture de ce fichier de données impossible !");
VW_RESOURCESTRING(SMettezAJourConsultation, "Mettez à jour votre version de consultation de %s !");
VW_RESOURCESTRING(SMettezAJour, "Mettez à jour %s !");
VW_RESOURCESTRING(SInstallerDerniereVersion, "Pour pouvoir ouvrir cette base, vous devez installer la dernière version de");
// Filled in order by the menu and then its entry, which gives " (Assistance > Mise à jour...)".
VW_RESOURCESTRING(SSuffixeCommandeMAJ, " (%s > %s)");
// The index in %0:s lets one argument serve twice, as the link's target and as its visible text.
VW_RESOURCESTRING(SSuffixeLienSiteWeb, " (<a href=\"%0:s\">%0:s</a>)");
VW_RESOURCESTRING(SMenuAssistance, "Assistance");
VW_RESOURCESTRING(SMenuMiseAJour, "Mise à jour...");

// The temporary RefPtr keeps the new TErreur alive until the base constructor has returned; a bare
// pointer would leave its ownership open.
EExceptionNet::EExceptionNet(const QString& AMessage) : EResultat(RefPtr<IResultat>(NewObject<TErreur>(AMessage)).Get()) {}

void EExceptionAbandonPourRecuperationBackup::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    // The inherited part goes first and the file name last; Deserialiser reads in that order, so a
    // field added on one side needs its twin at the same place on the other.
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FNomFichierBackup);
}

void EExceptionAbandonPourRecuperationBackup::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FNomFichierBackup = AFormateur->LireString();
}

EExceptionAbandonLecture::EExceptionAbandonLecture(TypeCauseAbandonLecture ACause, IResultat* AResultat)
    : EExceptionNet(AResultat), FCause(ACause)
{
    // Virtual dispatch stops at this class while its constructor runs, so a descendant's override
    // is not reached from here. The qualified name makes that plain; a descendant calls its own
    // version from its own constructor.
    EExceptionAbandonLecture::DeterminerMessageEtTitreSelonCause();
}

void EExceptionAbandonLecture::DeterminerMessageEtTitreSelonCause()
{
    // A silent cause leaves the title empty and the result's message as it came.
    if (FCause == TypeCauseAbandonLecture::ResterSilencieux) return;
    // A prefilled cause keeps the message it brought, and its title stays empty. With an empty
    // message it goes on to the general texts below, so the user is not left with a blank one.
    if (FCause == TypeCauseAbandonLecture::CausePreRenseignee && !Message().isEmpty()) return;
    // The general title, which the two client-base cases below replace.
    FTitre = LoadResString(SLectureBaseImpossible);
    switch (FCause) {
    case TypeCauseAbandonLecture::BaseClientNonConsultable:
        FTitre = LoadResString(SConsultationBaseClientImpossible);
        SetMessage(LoadResString(SCertificatIntervenantManquant));
        break;
    case TypeCauseAbandonLecture::ServiceWebRGPDInjoignable:
        FTitre = LoadResString(SConsultationBaseClientImpossible);
        SetMessage(LoadResString(SServiceWebRGPDInjoignable));
        break;
    default:
        // Replaces even a message that the result already carried: ErreurInconnue built on an
        // error "x" ends with this general text, not with "x".
        SetMessage(LoadResString(SLectureFichierDonneesImpossible));
    }
}

void EExceptionAbandonLecture::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    // The cause travels as its number, so renumbering an enumerator would change the meaning of
    // what another program sends.
    AFormateur->EcrireInteger(int32_t(FCause));
    AFormateur->EcrireString(FTitre);
}

void EExceptionAbandonLecture::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    // an ordinal this program does not know reads as an unknown cause
    FCause = TypeCauseAbandonLecture(AFormateur->LireInteger());
    FTitre = AFormateur->LireString();
}

EExceptionAbandonLectureVersionUlterieure::EExceptionAbandonLectureVersionUlterieure(
    IResultat* AResultat, const QString& AURLSiteWeb, bool ACommandeMAJ, bool AEnConsult, const QString& ANomProduit,
    const QString& AVersionLue)
    : EExceptionAbandonLecture(AResultat), FURLSiteWeb(AURLSiteWeb), FCommandeMAJ(ACommandeMAJ), FEnConsult(AEnConsult),
      FNomProduit(ANomProduit), FVersionLue(AVersionLue)
{
    // FCause belongs to the parent, so it can't stand in the initialiser list. The parent's
    // constructor taking only a result was chosen there, so no text has been derived yet; the call
    // below does it once, with the fields already filled.
    FCause = TypeCauseAbandonLecture::VersionUlterieure;
    EExceptionAbandonLectureVersionUlterieure::DeterminerMessageEtTitreSelonCause();
}

// Ignores FCause, unlike the parent's version, and sets both texts each time, replacing any
// message of the result given to the constructor.
void EExceptionAbandonLectureVersionUlterieure::DeterminerMessageEtTitreSelonCause()
{
    // The product name is the only argument: "Produit" gives "Mettez à jour Produit !", or the
    // longer sentence about the consultation version when FEnConsult is set.
    FTitre = Format(LoadResString(FEnConsult ? SMettezAJourConsultation : SMettezAJour), {FNomProduit});
    QString message = LoadResString(SInstallerDerniereVersion) + QLatin1Char(' ') + FVersionLue;
    // only the suffix is a format: a '%' in the version read stays as it is
    if (FCommandeMAJ)
        message += Format(LoadResString(SSuffixeCommandeMAJ), {LoadResString(SMenuAssistance), LoadResString(SMenuMiseAJour)});
    else
        message += Format(LoadResString(SSuffixeLienSiteWeb), {FURLSiteWeb});
    SetMessage(message);
}

void EExceptionAbandonLectureVersionUlterieure::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    // Cause and title come first, through the parent, then the five fields of this class. The
    // stream is read back by position, so both methods must keep the same order and types.
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FURLSiteWeb);
    AFormateur->EcrireBoolean(FCommandeMAJ);
    AFormateur->EcrireBoolean(FEnConsult);
    AFormateur->EcrireString(FNomProduit);
    AFormateur->EcrireString(FVersionLue);
}

void EExceptionAbandonLectureVersionUlterieure::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FURLSiteWeb = AFormateur->LireString();
    FCommandeMAJ = AFormateur->LireBoolean();
    FEnConsult = AFormateur->LireBoolean();
    FNomProduit = AFormateur->LireString();
    FVersionLue = AFormateur->LireString();
}

void DeclarerExceptionsNet()
{
    // A class added to the family needs its line here as well; defining it with the macro alone
    // does not declare it.
    EExceptionArretServeurNecessaire::DeclarerMetaInfoClasse();
    EExceptionArretClientNecessaire::DeclarerMetaInfoClasse();
    EExceptionNet::DeclarerMetaInfoClasse();
    EExceptionAbandonUtilisateur::DeclarerMetaInfoClasse();
    EExceptionLectureStream::DeclarerMetaInfoClasse();
    EExceptionLectureFichier::DeclarerMetaInfoClasse();
    EExceptionFormatFichierInconnu::DeclarerMetaInfoClasse();
    EExceptionFichierManquant::DeclarerMetaInfoClasse();
    EExceptionAbandonLecture::DeclarerMetaInfoClasse();
    EExceptionAbandonLectureVersionUlterieure::DeclarerMetaInfoClasse();
    EExceptionAbandonEcriture::DeclarerMetaInfoClasse();
    EExceptionEcritureFichier::DeclarerMetaInfoClasse();
    EExceptionEcritureFichierPhysique::DeclarerMetaInfoClasse();
    EExceptionEcritureDisqueNonPret::DeclarerMetaInfoClasse();
    EExceptionVerrouillageFichier::DeclarerMetaInfoClasse();
    EExceptionControlePostLecture::DeclarerMetaInfoClasse();
    EExceptionControlePreEcriture::DeclarerMetaInfoClasse();
    EExceptionAbandonPourRecuperationBackup::DeclarerMetaInfoClasse();
    // the servers raise these too: without a declaration they could not be made again here
    EExceptionDeserializationNetDonnee::DeclarerMetaInfoClasse();
    EExceptionLectureCommandesSurConversion::DeclarerMetaInfoClasse();
    EExceptionLectureConflitCommandeCreationArticleInitial::DeclarerMetaInfoClasse();
    EExceptionSerializationNetDonnee::DeclarerMetaInfoClasse();
    EExceptionEcritureCommande::DeclarerMetaInfoClasse();
    EExceptionSerialisationArticle::DeclarerMetaInfoClasse();
    EExceptionDeserialisationArticle::DeclarerMetaInfoClasse();
    // Derives directly from EExceptionSerialisable, so a handler for EExceptionNet does not catch
    // it, though it is declared with the others.
    EExceptionTraitementCommandeSousTransaction::DeclarerMetaInfoClasse();
}
