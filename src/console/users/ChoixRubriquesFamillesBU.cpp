#include "console/users/ChoixRubriquesFamillesBU.h"

#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "console/users/FicheEditionFamillesBU.h"
#include "core/ResourceString.h"

#include <memory>
#include <unordered_map>

VW_RESOURCESTRING(STitreFamillesRubriques, "Familles");
VW_RESOURCESTRING(SFamillesDUtilisateurs, "Familles d'utilisateurs");
VW_RESOURCESTRING(SFamillesDeProfils, "Familles de profils d'utilisation");

TContenuSelecCP_Familles::TContenuSelecCP_Familles(IGestionBaseUtilisateurs* AGestionBaseUTI, std::span<const uint32_t> AElements,
                                                   TypeGenreFamilleBU AGenre, uint32_t ANumeroFamille, bool AToutesLesFamilles)
    : FGenre(AGenre), FNumeroFamille(ANumeroFamille), FToutesLesFamilles(AToutesLesFamilles), FGestionBaseUTI(AGestionBaseUTI)
{
    for (const uint32_t e : AElements) FElements.Add(e);
    // its cells are their texts alone: the copy and the quick search read them without drawing
    FTexteSeul = true;
}

TBaseXiUTI* TContenuSelecCP_Familles::Base() const
{
    return FGestionBaseUTI ? FGestionBaseUTI->GetBaseXi() : nullptr;
}

std::vector<uint32_t> TContenuSelecCP_Familles::FamillesConcernees()
{
    TBaseXiUTI* base = Base();
    if (!base) return {};
    if (FNumeroFamille != 0 && !FToutesLesFamilles) return {FNumeroFamille};
    return base->XiFamilleBU()->GetFamillesDuGenre(FGenre);
}

QString TContenuSelecCP_Familles::Titre()
{
    if (FElements.Count() == 0) return LoadResString(STitreFamillesRubriques);
    if (FNumeroFamille == 0 || FToutesLesFamilles)
        return LoadResString(FGenre == TypeGenreFamilleBU::GFBU_Utilisateur ? SFamillesDUtilisateurs : SFamillesDeProfils);
    TBaseXiUTI* base = Base();
    return base ? base->RequetesVisuFamilleBU()->NomFamille(FNumeroFamille) : QString();
}

void TContenuSelecCP_Familles::RemplirLignes()
{
    TBaseXiUTI* base = Base();
    if (!base) return;
    using C = TypeCliquabilite;
    TXiRelationFamilleBU* relations = base->XiRelationFamilleBU();
    for (const uint32_t f : FamillesConcernees()) {
        if (!base->XiFamilleBU()->ArticleExiste(f)) continue;
        const std::vector<uint32_t> rubriques = base->XiSousFamilleBU()->GetSousFamillesDeFamille(f);
        TypeIndentation indentation = 0;
        if (FToutesLesFamilles) {
            TypeCliquabiliteLigne c{C::cNonSelectionnable, C::cCategorie};
            // only the dialog's family opens expanded
            if (f == FNumeroFamille) c.Inclure(C::cDeployee);
            GetTableAff()->AjouterLigne(GenreLigneFamille, f, 0, 0, c, TypeEtatCoche::cEtatDecoche,
                                        TypeSelectionLigne::cSelectionInitiale);
            indentation = 1;
        }
        // one range of the relations' index per element, not one search per element and heading
        // (the index is unique: an element holds a heading at most once)
        std::unordered_map<uint32_t, int32_t> reliesParRubrique;
        reliesParRubrique.reserve(rubriques.size());
        for (const uint32_t r : rubriques) reliesParRubrique.emplace(r, 0);
        if (!rubriques.empty())
            for (const uint32_t e : FElements.Vue())
                for (const uint32_t n : relations->GetRelationsDeLElementDansFamille(f, e, FGenre))
                    if (const auto i = reliesParRubrique.find(relations->Valeurs(n).NumeroSousFamille); i != reliesParRubrique.end())
                        ++i->second;
        for (const uint32_t r : rubriques) {
            const int32_t relies = reliesParRubrique[r];
            const TypeEtatCoche etat = relies == 0                     ? TypeEtatCoche::cEtatDecoche
                                       : relies == FElements.Count() ? TypeEtatCoche::cEtatCoche
                                                                     : TypeEtatCoche::cEtatMixte;
            GetTableAff()->AjouterLigne(GenreLigneRubrique, r, 0, indentation, {}, etat, TypeSelectionLigne::cSelectionInitiale);
        }
    }
}

QString TContenuSelecCP_Familles::GetTexteChampLigne(uint32_t, const TypeContenuLigne& AContenu, int32_t)
{
    TBaseXiUTI* base = Base();
    if (!base) return {};
    if (AContenu.GenreLigne == GenreLigneFamille) return base->RequetesVisuFamilleBU()->NomFamille(AContenu.NumeroRef);
    if (AContenu.GenreLigne == GenreLigneRubrique) return base->RequetesVisuFamilleBU()->NomSousFamille(AContenu.NumeroRef);
    return {};
}

QString TContenuSelecCP_Familles::GetTexteTitre(TListeSelec*, int32_t, int32_t)
{
    if (FToutesLesFamilles) return LoadResString(STitreFamillesRubriques);
    TBaseXiUTI* base = Base();
    return base ? base->RequetesVisuFamilleBU()->NomFamille(FNumeroFamille) : QString();
}

bool TContenuSelecCP_Familles::GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero,
                                                                 const TypeContenuLigne& AContenu, int32_t AColonne,
                                                                 int32_t ALigne, TypeOptionsAffichageCellule& AOptions)
{
    const bool r = inherited::GetOptionsAffichageCelluleArticle(AListe, ANumero, AContenu, AColonne, ALigne, AOptions);
    if (AContenu.GenreLigne == GenreLigneRubrique) AOptions.Indentation = 1;
    return r;
}

bool TContenuSelecCP_Familles::EstCocheGeneraleEditable()
{
    return false;
}

bool TContenuSelecCP_Familles::Creer(TListeSelec* AListe, int32_t AEtatCreation)
{
    const bool r = inherited::Creer(AListe, AEtatCreation);
    if (TypeEtatValidation(AEtatCreation) == TypeEtatValidation::cValidationDebut) {
        if (EditeurFamilles) EditeurFamilles(FGestionBaseUTI.Get());
        else EditerFamillesBU(FGestionBaseUTI.Get());
        // the families and headings made meanwhile are listed
        if (AListe) AListe->Actualiser(false);
    }
    return r;
}

bool TContenuSelecCP_Familles::MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees)
{
    TBaseXiUTI* base = Base();
    if (!base) return true;
    // the checks as the list shows them now
    TypeLignesSelec ajoutees = AAjoutees, retirees = ARetirees;
    MettreAJourLignes(AListe, false, false, ajoutees, retirees);
    const TypeEnsemble<uint32_t> gardees = GetReferencesDEtat(GenreLigneRubrique, TypeEtatCoche::cEtatMixte);
    const TypeEnsemble<uint32_t> cochees = GetReferencesDEtat(GenreLigneRubrique, TypeEtatCoche::cEtatCoche);
    const std::vector<uint32_t> familles = FamillesConcernees();
    RefPtr<IServiceRelationFamilleBU> service;
    try {
        service = base->Service<IServiceRelationFamilleBU>();
    } catch (const std::exception&) {
        return true;
    }
    TXiRelationFamilleBU* relations = base->XiRelationFamilleBU();
    std::unordered_map<uint32_t, size_t> rangs;
    for (size_t i = 0; i < familles.size(); ++i) rangs.emplace(familles[i], i);
    std::vector<std::vector<uint32_t>> parFamille(familles.size());
    // each call on its own: the relations are afterwards those the server accepted
    for (const uint32_t e : FElements.Vue()) {
        // the element's relations read in one range, then taken family by family in the dialog's order
        for (std::vector<uint32_t>& v : parFamille) v.clear();
        for (const uint32_t r : relations->GetRelationsDeLElement(e, FGenre))
            if (const auto i = rangs.find(relations->Valeurs(r).NumeroFamille); i != rangs.end())
                parFamille[i->second].push_back(r);
        for (const std::vector<uint32_t>& v : parFamille)
            for (const uint32_t r : v) {
                // a call before may have taken it away
                if (!relations->ArticleExiste(r) || gardees.Contains(relations->Valeurs(r).NumeroSousFamille)) continue;
                try {
                    service->Supprimer(r);
                } catch (const std::exception&) {
                }
            }
        for (const uint32_t h : cochees.Vue()) {
            uint32_t cree = 0;
            try {
                service->Creer(FGenre, e, h, cree);
            } catch (const std::exception&) {
            }
        }
    }
    return true;
}

bool ChoisirRubriquesFamillesBU(IGestionBaseUtilisateurs* AGestionBaseUTI, std::span<const uint32_t> AElements,
                                TypeGenreFamilleBU AGenre, uint32_t ANumeroFamille, bool AToutesLesFamilles)
{
    std::unique_ptr<TContenuSelecCP_Familles, FreeObjectDeleter> contenu(
        NewObject<TContenuSelecCP_Familles>(AGestionBaseUTI, AElements, AGenre, ANumeroFamille, AToutesLesFamilles));
    std::unique_ptr<TVWSelec> dialogue(TVWSelec::CreateSurControle(contenu->Titre(), nullptr));
    dialogue->Liste()->DefinirColonnes({0}, {200}, {}, {});
    dialogue->Liste()->DefinirLignesTitre({0});
    using S = TypeOptionSelec;
    using O = TypeOptionListeSelec;
    const int32_t r = dialogue->Executer(contenu.get(), {S::cSelecModale, S::cSelecResterSurPerteFocus, S::cSelecResizeable},
                                         {O::cSelecAvecCheck, O::cSelecAvecLigneNouveau, O::cSelecSansColorierSelection,
                                          O::cSelecToujoursValidable});
    dialogue.reset();
    return r == TVWSelec::cResultatValide;
}
