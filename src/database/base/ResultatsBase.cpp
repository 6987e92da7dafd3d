#include "database/base/ResultatsBase.h"
#include "core/Format.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "core/ResourceString.h"
#include "database/base/NetXi.h"
#include "serialisation/Serialisation.h"

VW_RESOURCESTRING(SArticleInexistantBase, "Article Inexistant");
VW_RESOURCESTRING(SCetArticleExisteDeja, "Cet article existe déjà");
VW_RESOURCESTRING(SModificationImpossibleBase, "Modification impossible");
VW_RESOURCESTRING(SSuppressionImpossibleBase, "Suppression impossible");
VW_RESOURCESTRING(SArticleParDefautBase, "Le traitement n'est pas autorisé sur un article par défaut");
VW_RESOURCESTRING(SSuffixeInfosIndex, ": %s (%s)");
VW_RESOURCESTRING(SSuppressionTableauPartielle, "Erreur(s) lors de la suppression d'un tableau d'articles");
VW_RESOURCESTRING(SModificationTableauPartielle, "Erreur(s) lors de la modification d'un tableau d'articles");
VW_RESOURCESTRING(SCreationTableauPartielle, "Erreur(s) lors de la création d'un tableau d'articles");
VW_RESOURCESTRING(SAjoutModifIndispoRencontre, "Erreur lors de la modification des indisponibilités rencontres");
VW_RESOURCESTRING(SCreationConseils, "Problème de construction de conseil pour classe");
VW_RESOURCESTRING(SCreationAPartirEleve, "Erreur à l'affectation des options des élèves");
VW_RESOURCESTRING(SAjouterAuParticipantConseil, "Erreur lors de l'ajout des indisponibilités participants conseil");
VW_RESOURCESTRING(SEnleverAuParticipantConseil, "Erreur lors de la suppression des indisponibilités participants conseil");
VW_RESOURCESTRING(SAnnulationAvecErreur, "Erreur sur traitement comptabilisée dans les Echecs");
VW_RESOURCESTRING(SAnnulationSansErreur, "Erreur sur traitement comptabilisée dans les Succes");
VW_RESOURCESTRING(SDroitsInsuffisantsBase, "Droits insuffisants");
VW_RESOURCESTRING(SSuppressionElementImpossible, "Erreur(s) lors de la suppression d'un article");
VW_RESOURCESTRING(SArticleParDefautImpossible, "C'est un article par défaut !!");
VW_RESOURCESTRING(SModeleDocumentOriginalInexistant, "Le modèle de document original est introuvable sur le disque.");
VW_RESOURCESTRING(SLoginDejaUtilise, "Cet identifiant est déjà utilisé !");
VW_RESOURCESTRING(SErreurFichierPhoto, "Erreur lors de la manipulation d'un fichier photo");
VW_RESOURCESTRING(SClassePrevNonConcerne, "La classe n'est pas soumise à la pondération de 1ère chaire");
VW_RESOURCESTRING(SMefNonConcerne, "Le mef n'est pas soumis à la pondération de 1ère chaire");
VW_RESOURCESTRING(SErreurModeleDocument, "Erreur lors de la lecture du modèle de document");
VW_RESOURCESTRING(SNetXiInconnu, "La table persistante %s est inconnue");

QString TResultatBaseArticleInexistant::GetMessage()
{
    return LoadResString(SArticleInexistantBase);
}

void TResultatBaseInfosIndex::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(InfosIndex);
}

void TResultatBaseInfosIndex::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    InfosIndex = AFormateur->LireString();
}

QString TResultatBaseInfosIndex::MessageAvecInfosIndex(const QString& ATexte) const
{
    if (InfosIndex.isEmpty() || !GOptionsLibrairies.debug) return ATexte;
    return ATexte + Format(LoadResString(SSuffixeInfosIndex), {InfosIndex, NetXi ? NetXi->Nom() : QStringLiteral("???")});
}

QString TResultatBaseCreationImpossible::GetMessage()
{
    return MessageAvecInfosIndex(LoadResString(SCetArticleExisteDeja));
}

QString TResultatBaseModificationImpossible::GetMessage()
{
    return MessageAvecInfosIndex(LoadResString(SModificationImpossibleBase));
}

QString TResultatBaseSuppressionImpossible::GetMessage()
{
    return LoadResString(SSuppressionImpossibleBase);
}

QString TResultatBaseArticleParDefaut::GetMessage()
{
    return LoadResString(SArticleParDefautBase);
}

// ---- TResultatOperationTableau

bool TResultatOperationTableau::EstAnnulation()
{
    if (FNbSucces != 0 || FNumerosAnnules.isEmpty()) return false;
    for (uint32_t n : FNumerosEnErreur)
        if (!FNumerosAnnules.contains(n)) return false;
    return true;
}

bool TResultatOperationTableau::EnregistrerResultat(IResultat* AResultat, uint32_t ANumero, bool AContinuerSiErreur)
{
    if (!AResultat) {
        AjouterSucces(ANumero, 0);
        return true;
    }
    // a result recorded into itself is not its own child
    if (AResultat != static_cast<IResultat*>(static_cast<IResultatOperationTableau*>(this)))
        TResultat::AjouterSousResultat(AResultat);
    const bool annulation = AResultat->EstAnnulation();
    const bool erreur = AResultat->EstErreur();
    if (annulation) FNumerosAnnules.append(ANumero);
    if (erreur) {
        FNumerosEnErreur.append(ANumero);
        if (!AContinuerSiErreur) AResultat->CreerException()->Lever();
    }
    if (annulation || erreur) return false;
    AjouterSucces(ANumero, 0);
    return true;
}

bool TResultatOperationTableau::EnregistrerException(const std::exception& E, uint32_t ANumero, bool AContinuerSiErreur)
{
    RefPtr<IResultat> r;
    if (const auto* a = dynamic_cast<const IExceptionAvecResultat*>(&E)) r = const_cast<IExceptionAvecResultat*>(a)->GetResultat();
    if (!r) r = RefPtr<IResultat>(NewObject<TErreur>(TexteException(E)));
    EnregistrerResultat(r.Get(), ANumero, AContinuerSiErreur);
    return true;
}

bool TResultatOperationTableau::EnregistrerExceptionAvecResultat(IInterface* AObjet, uint32_t ANumero, bool AContinuerSiErreur)
{
    const auto a = Interroger<IExceptionAvecResultat>(AObjet);
    const RefPtr<IResultat> r = a ? a->GetResultat() : RefPtr<IResultat>();
    if (!r) return false;
    EnregistrerResultat(r.Get(), ANumero, AContinuerSiErreur);
    return true;
}

RefPtr<IResultat> TResultatOperationTableau::GetResultat(TypeOptionOperationTableau AOption)
{
    if (AOption == TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces || GetNbSousResultats() > 0)
        return RefPtr<IResultat>(static_cast<IResultatOperationTableau*>(this));
    return {};
}

void TResultatOperationTableau::AjouterSucces(uint32_t, int32_t ANombreEnPlus)
{
    FNbSucces += ANombreEnPlus + 1;
}

void TResultatOperationTableau::EcrireNumeros(IFormatter* AFormateur, const QList<uint32_t>& ANumeros)
{
    AFormateur->EcrireInteger(int32_t(ANumeros.size()));
    for (uint32_t n : ANumeros) {
        uint32_t ident = 0;
        if (FIdentifiantsTolerants) {
            if (FTable && FTable->ArticleExiste(n)) ident = FTable->IdentDeNumero(n);
        } else {
            if (!FTable) throw EExceptionArticleInexistant(nullptr, n);
            ident = FTable->IdentDeNumeroExistant(n);
        }
        AFormateur->EcrireCardinal(ident);
    }
}

QList<uint32_t> TResultatOperationTableau::LireNumeros(IFormatter* AFormateur)
{
    const int32_t n = LireNombreElements(AFormateur, 4);
    QList<uint32_t> numeros;
    LireElementsAnnonces(
        AFormateur, n, [&](int64_t k) { numeros.resize(qsizetype(k)); },
        [&](int64_t debut, int64_t fin) {
            for (int64_t i = debut; i < fin; ++i) {
                const uint32_t ident = AFormateur->LireCardinal();
                if (!FTable) throw EExceptionArticleInexistant(nullptr, 0);
                numeros[qsizetype(i)] = FTable->NumeroDeIdentExistant(ident);
            }
        });
    return numeros;
}

void TResultatOperationTableau::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    RefPtr<IDelegueModifications> delegue;
    if (FTable) FTable->GetDelegueModifications(delegue);
    const auto persistance = Interroger<IPersistanceXi>(delegue);
    AFormateur->EcrireString(persistance ? persistance->GetNom() : QString());
    AFormateur->EcrireInteger(FNbSucces);
    EcrireNumeros(AFormateur, FNumerosEnErreur);
    EcrireNumeros(AFormateur, FNumerosAnnules);
}

void TResultatOperationTableau::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    const QString nom = AFormateur->LireString();
    const RefPtr<IContexteSerialisation> contexte = AFormateur->GetContexteSerialisation();
    TObject* o = nullptr;
    if (!contexte || !contexte->TryGetObjet(nom, o) || !o || !o->InheritsFrom(TNetXi::StaticClass()))
        throw Exception(Format(LoadResString(SNetXiInconnu), {TexteCourtPourMessage(nom)}));
    FTable = static_cast<TNetXi*>(o)->Table();
    FNbSucces = AFormateur->LireInteger();
    FNumerosEnErreur = LireNumeros(AFormateur);
    FNumerosAnnules = LireNumeros(AFormateur);
}

#define VW_MESSAGE(Name, Texte)                                                             \
    QString Name::GetMessage() { return LoadResString(Texte); }

VW_MESSAGE(TResultatBaseSuppressionTableauPartielle, SSuppressionTableauPartielle)
VW_MESSAGE(TResultatBaseModificationTableauPartielle, SModificationTableauPartielle)
VW_MESSAGE(TResultatBaseCreationTableauPartielle, SCreationTableauPartielle)
VW_MESSAGE(TResultatBaseAJoutModifIndispoRencontreTableauPartielle, SAjoutModifIndispoRencontre)
VW_MESSAGE(TResultatBaseCreationConseilsTableauPartielle, SCreationConseils)
VW_MESSAGE(TResultatBaseCreationTableauPartielleAPartirEleve, SCreationAPartirEleve)
VW_MESSAGE(TResultatBaseAjouterAuParticipantConseilTableauPartielle, SAjouterAuParticipantConseil)
VW_MESSAGE(TResultatBaseEnleverAuParticipantConseilTableauPartielle, SEnleverAuParticipantConseil)
VW_MESSAGE(TResultatBaseAnnulationTraitementAvecErreur, SAnnulationAvecErreur)
VW_MESSAGE(TResultatBaseAnnulationTraitementSansErreur, SAnnulationSansErreur)
VW_MESSAGE(TResultatBaseDroitsInsuffisants, SDroitsInsuffisantsBase)
VW_MESSAGE(TResultatBaseSuppressionElementImpossible, SSuppressionElementImpossible)
VW_MESSAGE(TResultatBaseModificationElementImpossible, SModificationImpossibleBase)
VW_MESSAGE(TResultatBaseModificationElementParDefautImpossible, SArticleParDefautImpossible)
VW_MESSAGE(TResultatModeleDocumentOriginalInexistant, SModeleDocumentOriginalInexistant)
VW_MESSAGE(TResultatBaseLoginDejaUtilise, SLoginDejaUtilise)
VW_MESSAGE(TResultatErreurFichierPhoto, SErreurFichierPhoto)
VW_MESSAGE(TResultatBaseClassePrevNonConcerne1ereChaire, SClassePrevNonConcerne)
VW_MESSAGE(TResultatBaseMefNonConcerne1ereChaire, SMefNonConcerne)
VW_MESSAGE(TResultatErreurModeleDocument, SErreurModeleDocument)

void DeclarerResultatsBase()
{
    TResultatBase::DeclarerMetaInfoClasse();
    TResultatBaseOperationTable::DeclarerMetaInfoClasse();
    TResultatBaseArticleInexistant::DeclarerMetaInfoClasse();
    TResultatBaseInfosIndex::DeclarerMetaInfoClasse();
    TResultatBaseCreationImpossible::DeclarerMetaInfoClasse();
    TResultatBaseModificationImpossible::DeclarerMetaInfoClasse();
    TResultatBaseSuppressionImpossible::DeclarerMetaInfoClasse();
    TResultatBaseArticleParDefaut::DeclarerMetaInfoClasse();
    TResultatOperationTableau::DeclarerMetaInfoClasse();
    TResultatBaseSuppressionTableauPartielle::DeclarerMetaInfoClasse();
    TResultatBaseModificationTableauPartielle::DeclarerMetaInfoClasse();
    TResultatBaseCreationTableauPartielle::DeclarerMetaInfoClasse();
    TResultatBaseAJoutModifIndispoRencontreTableauPartielle::DeclarerMetaInfoClasse();
    TResultatBaseCreationConseilsTableauPartielle::DeclarerMetaInfoClasse();
    TResultatBaseCreationTableauPartielleAPartirEleve::DeclarerMetaInfoClasse();
    TResultatBaseAjouterAuParticipantConseilTableauPartielle::DeclarerMetaInfoClasse();
    TResultatBaseEnleverAuParticipantConseilTableauPartielle::DeclarerMetaInfoClasse();
    TResultatBaseAnnulationTraitementAvecErreur::DeclarerMetaInfoClasse();
    TResultatBaseAnnulationTraitementSansErreur::DeclarerMetaInfoClasse();
    TResultatBaseDroitsInsuffisants::DeclarerMetaInfoClasse();
    TResultatBaseSuppressionElementImpossible::DeclarerMetaInfoClasse();
    TResultatBaseModificationElementImpossible::DeclarerMetaInfoClasse();
    TResultatBaseModificationElementParDefautImpossible::DeclarerMetaInfoClasse();
    TResultatModeleDocumentOriginalInexistant::DeclarerMetaInfoClasse();
    TResultatBaseLoginDejaUtilise::DeclarerMetaInfoClasse();
    TResultatErreurFichierPhoto::DeclarerMetaInfoClasse();
    TResultatBaseClassePrevNonConcerne1ereChaire::DeclarerMetaInfoClasse();
    TResultatBaseMefNonConcerne1ereChaire::DeclarerMetaInfoClasse();
    TResultatErreurModeleDocument::DeclarerMetaInfoClasse();
    EExceptionValeurObligatoire::DeclarerMetaInfoClasse();
    EExceptionDoublon::DeclarerMetaInfoClasse();
    EErreurModificationImpossible::DeclarerMetaInfoClasse();
    EErreurCreationImpossible::DeclarerMetaInfoClasse();
    EErreurSuppressionImpossible::DeclarerMetaInfoClasse();
}
