#include "console/users/ChoixGeographieBU.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "console/users/ContenusFamillesBU.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/EntierAvecSeparateurMilliers.h"
#include "database/XiClientServeur.h"
#include "serialisation/Resultat.h"

#include <memory>

VW_RESOURCESTRING(STitrePays, "Pays");
VW_RESOURCESTRING(STitreRegions, "Régions");
VW_RESOURCESTRING(STitreVilles, "Villes");
VW_RESOURCESTRING(SAucunPays, "Aucun");
VW_RESOURCESTRING(SAucuneRegion, "Aucune");
VW_RESOURCESTRING(SAucuneVille, "Aucune");
VW_RESOURCESTRING(SColonneCodePays, "Code");
VW_RESOURCESTRING(SColonneNomLieu, "Nom");
VW_RESOURCESTRING(SColonneNationalite, "Nationalité");
VW_RESOURCESTRING(SPaysDoublon, "Ce pays est déjà dans la liste");
VW_RESOURCESTRING(SRegionDoublon, "Cette région est déjà dans la liste");
VW_RESOURCESTRING(SVilleDoublon, "Cette ville est déjà dans la liste");
VW_RESOURCESTRING(SPaysSuppressionPartielle, "Seuls les pays inutilisés (%0:s) seront supprimés.\r\nConfirmez-vous la suppression ?");
VW_RESOURCESTRING(SRegionsSuppressionPartielle,
                  "Seules les régions inutilisées (%0:s) seront supprimées.\r\nConfirmez-vous la suppression ?");
VW_RESOURCESTRING(SVillesSuppressionPartielle,
                  "Seules les villes inutilisées (%0:s) seront supprimées.\r\nConfirmez-vous la suppression ?");
VW_RESOURCESTRING(SPaysUnEchec, "Le pays n'a pas pu être supprimé car il est utilisé.");
VW_RESOURCESTRING(SRegionUnEchec, "La province n'a pas pu être supprimée car elle est utilisée.");
VW_RESOURCESTRING(SVilleUnEchec, "La ville n'a pas pu être supprimée car elle est utilisée.");
VW_RESOURCESTRING(SPaysEchecs, "pays n'ont pas pu être supprimés car ils sont utilisés.");
VW_RESOURCESTRING(SRegionsEchecs, "provinces n'ont pas pu être supprimées car elles sont utilisées.");
VW_RESOURCESTRING(SVillesEchecs, "villes n'ont pas pu être supprimées car elles sont utilisées.");
VW_RESOURCESTRING(SPaysRefus, "Le(s) pays sélectionné(s) est (sont) utilisé(s).");
VW_RESOURCESTRING(SRegionsRefus, "Les régions sélectionnées (%0:s) sont utilisées.");
VW_RESOURCESTRING(SVillesRefus, "Les villes sélectionnées (%0:s) sont utilisées.");
VW_RESOURCESTRING(SConfirmationSuppressionLieu, "Confirmez-vous cette suppression ?");
VW_RESOURCESTRING(SModificationImpossibleLieu, "Modification impossible !");
VW_RESOURCESTRING(SCreationImpossibleLieu, "Création impossible !");
VW_RESOURCESTRING(SSuppressionImpossibleLieu, "Suppression impossible !");

namespace {

TypeDescriptionLieuBU DescriptionPays()
{
    return {LoadResString(STitrePays),
            LoadResString(SAucunPays),
            {LoadResString(SColonneCodePays), LoadResString(SColonneNomLieu), LoadResString(SColonneNationalite)},
            {50, 150, 150},
            {3, 30, 30},
            LoadResString(SPaysDoublon),
            LoadResString(SPaysSuppressionPartielle),
            LoadResString(SPaysUnEchec),
            LoadResString(SPaysEchecs),
            LoadResString(SPaysRefus)};
}

TypeDescriptionLieuBU DescriptionRegions()
{
    return {LoadResString(STitreRegions),       LoadResString(SAucuneRegion),   {LoadResString(SColonneNomLieu)},
            {200},                              {30},                           LoadResString(SRegionDoublon),
            LoadResString(SRegionsSuppressionPartielle), LoadResString(SRegionUnEchec), LoadResString(SRegionsEchecs),
            LoadResString(SRegionsRefus)};
}

TypeDescriptionLieuBU DescriptionVilles()
{
    return {LoadResString(STitreVilles),       LoadResString(SAucuneVille),   {LoadResString(SColonneNomLieu)},
            {200},                             {30},                          LoadResString(SVilleDoublon),
            LoadResString(SVillesSuppressionPartielle), LoadResString(SVilleUnEchec), LoadResString(SVillesEchecs),
            LoadResString(SVillesRefus)};
}

QList<uint32_t> Initial(uint32_t ANumero)
{
    return ANumero ? QList<uint32_t>{ANumero} : QList<uint32_t>{};
}

// "%0:s" of the table's texts.
QString AvecNombre(const QString& ATexte, int64_t ANombre)
{
    QString t = ATexte;
    return t.replace(QStringLiteral("%0:s"), EntierAvecSeparateurMilliers(ANombre));
}

template <typename C>
bool Choisir(TBaseXiUTI* ABase, uint32_t& ANumero)
{
    if (!ABase) return false;
    std::unique_ptr<C, FreeObjectDeleter> contenu(NewObject<C>(ABase, ANumero));
    std::unique_ptr<TVWSelec> dialogue(TVWSelec::CreateSurControle(contenu->Description().Titre, nullptr));
    PreparerListeLieuBU(dialogue->Liste(), contenu.get(), contenu->Description());
    using S = TypeOptionSelec;
    const int32_t r = dialogue->Executer(contenu.get(), {S::cSelecModale, S::cSelecResterSurPerteFocus, S::cSelecResizeable},
                                         OptionsListeLieuBU());
    if (r == TVWSelec::cResultatValide) {
        QList<uint32_t> numeros;
        QList<int32_t> speciales;
        contenu->GetNumerosChoisis(numeros);
        contenu->GetLignesTexteChoisies(speciales);
        if (!numeros.isEmpty()) ANumero = numeros.first();
        else if (!speciales.isEmpty()) ANumero = 0;
    }
    dialogue.reset();
    return r == TVWSelec::cResultatValide;
}

} // namespace

void PreparerListeLieuBU(TListeSelec* AListe, TContenuSelecXi* AContenu, const TypeDescriptionLieuBU& ADescription)
{
    QList<int32_t> colonnes;
    for (int32_t c = 0; c < ADescription.TitresColonnes.size(); ++c) colonnes << c;
    if (AListe) {
        AListe->DefinirColonnes(colonnes, ADescription.Largeurs, {}, {});
        AListe->DefinirColonnesEditables(colonnes, colonnes);
        AListe->DefinirLignesTitre({0});
    }
    if (AContenu) AContenu->DefinirLignesTexte({ADescription.LigneSpeciale}, {}, false);
}

TypeOptionsListeSelec OptionsListeLieuBU()
{
    using O = TypeOptionListeSelec;
    return {O::cSelecAvecMultiSelection, O::cSelecAvecLigneNouveau, O::cSelecEditableCrayon, O::cSelecSupprPoubelle,
            O::cSelecSupprAvecInfoFantome};
}

// ---- The common design

template <typename T>
TContenuSelecLieuBU<T>::TContenuSelecLieuBU(TBaseXiUTI* ABase, TXiClientServeur<T>* ATable, TIndexComparaison_* AIndexNom,
                                            uint32_t ANumeroInitial, TypeDescriptionLieuBU ADescription)
    : inherited(AIndexNom, Initial(ANumeroInitial)), FBase(ABase), FTable(ATable), FDescription(std::move(ADescription))
{
}

template <typename T>
bool TContenuSelecLieuBU<T>::TraiterException(int32_t, const std::exception& AException)
{
    if (!dynamic_cast<const EOperationImpossibleCS*>(&AException) && !dynamic_cast<const EResultatAnnulation*>(&AException))
        return false;
    MessageInformationAvecTitre(FDescription.Doublon, LoadResString(SCreationImpossibleLieu));
    return true;
}

template <typename T>
bool TContenuSelecLieuBU<T>::Supprimer(TListeSelec*, const TypeLignesSelec& ALignes)
{
    QList<uint32_t> candidats;
    for (const int32_t l : ALignes) {
        uint32_t n = 0;
        if (this->LigneEnNumero(l, n) && n != 0 && FTable->ArticleExiste(n) && FTable->PeutModifier(n)) candidats << n;
    }
    if (candidats.isEmpty()) {
        MessageInformationAvecTitre(AvecNombre(FDescription.Refus, ALignes.size()), LoadResString(SSuppressionImpossibleLieu));
        return false;
    }
    const QString question = candidats.size() == ALignes.size() ? LoadResString(SConfirmationSuppressionLieu)
                                                                : AvecNombre(FDescription.SuppressionPartielle, candidats.size());
    if (MessageConfirmation(question, QString()) != mrYes) return false;
    bool reponse = false;
    try {
        EnvoyerSuppression(candidats);
        reponse = true;
    } catch (const std::exception&) {
        // what is left in the table says what went
    }
    int64_t restants = 0;
    for (uint32_t n : candidats)
        if (FTable->ArticleExiste(n)) ++restants;
    if (restants > 0) {
        const QString texte = candidats.size() == 1 ? FDescription.UnEchec
                                                    : EntierAvecSeparateurMilliers(restants) + u'/' +
                                                          EntierAvecSeparateurMilliers(candidats.size()) + u' ' +
                                                          FDescription.PlusieursEchecs;
        MessageInformationAvecTitre(texte, LoadResString(SSuppressionImpossibleLieu));
    }
    return reponse;
}

template <typename T>
bool TContenuSelecLieuBU<T>::AutoriserSuppression(TListeSelec*, const TypeLignesSelec& ALignes, QString& AMessage)
{
    AMessage.clear();
    if (ALignes.size() != 1) return true;
    uint32_t n = 0;
    T article{};
    // the first line stands for no value: it has no article
    if (!this->LigneEnNumero(ALignes.first(), n) || n == 0 || !FTable->TryGetArticle(n, article)) return false;
    if (QString* nom = Champ(article, FDescription.TitresColonnes.size() == 3 ? 1 : 0)) AMessage = *nom;
    return true;
}

template <typename T>
QString TContenuSelecLieuBU<T>::GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t)
{
    return FDescription.TitresColonnes.value(AColonne);
}

template <typename T>
bool TContenuSelecLieuBU<T>::EstValidable(TListeSelec* AListe, const TypeLignesSelec&, const TypeLignesSelec&)
{
    return AListe && AListe->GetLignesSelectionnees().size() == 1;
}

template <typename T>
void TContenuSelecLieuBU<T>::GetTexteChampStd(QString& ATexte, uint32_t, const T& AContenu, int32_t AColonne)
{
    T copie = AContenu;
    const QString* champ = Champ(copie, AColonne);
    ATexte = champ ? *champ : QString();
}

template <typename T>
bool TContenuSelecLieuBU<T>::EnregistrerArticle(const T& AContenu, uint32_t ANumero, int32_t)
{
    ValiderSaisieCellule(ANumero, AContenu, 0);
    return true;
}

template <typename T>
void TContenuSelecLieuBU<T>::ValiderSaisieCellule(uint32_t ANumero, const T& AContenu, int32_t AColonne)
{
    T saisi = AContenu;
    T stocke{};
    FTable->TryGetArticle(ANumero, stocke);
    const QString* valeur = Champ(saisi, AColonne);
    const QString* ancienne = Champ(stocke, AColonne);
    if (!valeur || !ancienne) return;
    const bool pays = FDescription.TitresColonnes.size() == 3;
    // a country's code may be shared: no duplicate test
    if (pays && AColonne == 0) {
        if (*valeur != *ancienne) EnvoyerModification(ANumero, AColonne, *valeur);
        return;
    }
    const uint32_t autre = Chercher(AColonne, *valeur);
    if (autre != 0 && autre != ANumero) {
        MessageInformationAvecTitre(FDescription.Doublon, LoadResString(SModificationImpossibleLieu));
        return;
    }
    // the countries send only what changed; regions and cities always send the name
    if (!pays || *valeur != *ancienne) EnvoyerModification(ANumero, AColonne, *valeur);
}

template <typename T>
bool TContenuSelecLieuBU<T>::SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec, int32_t AColonne, int32_t& ALigne,
                                           T& AContenu)
{
    QString* champ = Champ(AContenu, AColonne);
    if (!champ) return false;
    return SaisirNomDansCelluleBU(AListe, AColonne, ALigne, FDescription.LongueursMax.value(AColonne, 30), *champ);
}

template class TContenuSelecLieuBU<TypePaysBU>;
template class TContenuSelecLieuBU<TypeRegionBU>;
template class TContenuSelecLieuBU<TypeVilleBU>;

// ---- Countries

TContenuSelecPays::TContenuSelecPays(TBaseXiUTI* ABase, uint32_t ANumeroInitial)
    : inherited(ABase, ABase->XiPaysBU(), ABase->XiPaysBU()->IndexNom(), ANumeroInitial, DescriptionPays())
{
}

void TContenuSelecPays::CreerArticle(const TypePaysBU& AContenu, uint32_t& ANumero)
{
    uint32_t n = 0;
    GetServicePaysBU(FBase)->Creer(AContenu.Nom, AContenu.Nationalite, AContenu.Code, n);
    ANumero = n;
}

bool TContenuSelecPays::EnregistrerArticle(const TypePaysBU& AContenu, uint32_t ANumero, int32_t)
{
    const uint32_t nom = FBase->XiPaysBU()->ChercherPaysParNom(AContenu.Nom);
    const uint32_t nationalite = FBase->XiPaysBU()->ChercherPaysParNationalite(AContenu.Nationalite);
    if ((nom != 0 && nom != ANumero) || (nationalite != 0 && nationalite != ANumero)) {
        MessageInformationAvecTitre(FDescription.Doublon, LoadResString(SModificationImpossibleLieu));
        return true;
    }
    for (int32_t c = 0; c < 3; ++c) ValiderSaisieCellule(ANumero, AContenu, c);
    return true;
}

QString* TContenuSelecPays::Champ(TypePaysBU& AContenu, int32_t AColonne)
{
    switch (AColonne) {
    case 0: return &AContenu.Code;
    case 1: return &AContenu.Nom;
    case 2: return &AContenu.Nationalite;
    default: return nullptr;
    }
}

uint32_t TContenuSelecPays::Chercher(int32_t AColonne, const QString& AValeur)
{
    return AColonne == 2 ? FBase->XiPaysBU()->ChercherPaysParNationalite(AValeur) : FBase->XiPaysBU()->ChercherPaysParNom(AValeur);
}

void TContenuSelecPays::EnvoyerModification(uint32_t ANumero, int32_t AColonne, const QString& AValeur)
{
    const RefPtr<IServicePaysBU> s = GetServicePaysBU(FBase);
    switch (AColonne) {
    case 0: s->ModifierCode(ANumero, AValeur); break;
    case 1: s->ModifierNom(ANumero, AValeur); break;
    case 2: s->ModifierNationalite(ANumero, AValeur); break;
    default: break;
    }
}

RefPtr<IResultat> TContenuSelecPays::EnvoyerSuppression(const QList<uint32_t>& ANumeros)
{
    return GetServicePaysBU(FBase)->SupprimerTableau(TTableauNumeros(ANumeros), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
}

// ---- Regions

TContenuSelecRegionBU::TContenuSelecRegionBU(TBaseXiUTI* ABase, uint32_t ANumeroInitial)
    : inherited(ABase, ABase->XiRegionBU(), ABase->XiRegionBU()->IndexNom(), ANumeroInitial, DescriptionRegions())
{
}

void TContenuSelecRegionBU::CreerArticle(const TypeRegionBU& AContenu, uint32_t& ANumero)
{
    uint32_t n = 0;
    GetServiceRegionBU(FBase)->Creer(AContenu.Nom, n);
    ANumero = n;
}

QString* TContenuSelecRegionBU::Champ(TypeRegionBU& AContenu, int32_t AColonne)
{
    return AColonne == 0 ? &AContenu.Nom : nullptr;
}

uint32_t TContenuSelecRegionBU::Chercher(int32_t, const QString& AValeur)
{
    return FBase->XiRegionBU()->ChercherRegionParNom(AValeur);
}

void TContenuSelecRegionBU::EnvoyerModification(uint32_t ANumero, int32_t, const QString& AValeur)
{
    GetServiceRegionBU(FBase)->ModifierNom(ANumero, AValeur);
}

RefPtr<IResultat> TContenuSelecRegionBU::EnvoyerSuppression(const QList<uint32_t>& ANumeros)
{
    return GetServiceRegionBU(FBase)->SupprimerTableau(TTableauNumeros(ANumeros), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
}

// ---- Cities

TContenuVilleBU::TContenuVilleBU(TBaseXiUTI* ABase, uint32_t ANumeroInitial)
    : inherited(ABase, ABase->XiVilleBU(), ABase->XiVilleBU()->IndexNom(), ANumeroInitial, DescriptionVilles())
{
}

void TContenuVilleBU::CreerArticle(const TypeVilleBU& AContenu, uint32_t& ANumero)
{
    uint32_t n = 0;
    GetServiceVilleBU(FBase)->Creer(AContenu.Nom, n);
    ANumero = n;
}

QString* TContenuVilleBU::Champ(TypeVilleBU& AContenu, int32_t AColonne)
{
    return AColonne == 0 ? &AContenu.Nom : nullptr;
}

uint32_t TContenuVilleBU::Chercher(int32_t, const QString& AValeur)
{
    return FBase->XiVilleBU()->ChercherVilleParNom(AValeur);
}

void TContenuVilleBU::EnvoyerModification(uint32_t ANumero, int32_t, const QString& AValeur)
{
    GetServiceVilleBU(FBase)->ModifierNom(ANumero, AValeur);
}

RefPtr<IResultat> TContenuVilleBU::EnvoyerSuppression(const QList<uint32_t>& ANumeros)
{
    return GetServiceVilleBU(FBase)->SupprimerTableau(TTableauNumeros(ANumeros), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
}

bool ChoisirPaysBU(TBaseXiUTI* ABase, uint32_t& ANumero)
{
    return Choisir<TContenuSelecPays>(ABase, ANumero);
}

bool ChoisirRegionBU(TBaseXiUTI* ABase, uint32_t& ANumero)
{
    return Choisir<TContenuSelecRegionBU>(ABase, ANumero);
}

bool ChoisirVilleBU(TBaseXiUTI* ABase, uint32_t& ANumero)
{
    return Choisir<TContenuVilleBU>(ABase, ANumero);
}
