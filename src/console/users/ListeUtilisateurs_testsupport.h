#pragma once
// A users list over a test user base: families, headings and users made directly in the base,
// the display settings of the list, and the list control sorted on one column.
#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "console/users/GestionASParametresAffichage.h"
#include "console/users/TableAffMD_Utilisateurs.h"
#include "sessions/types/ColonnesUtilisateurs.h"

#include <memory>

// The users table completing every row through a copy stored by Modifier, as a display table
// does by default: the reference of the rows completed in place.
class TTableAffUtilisateurParCopie : public TTableAffUtilisateur
{
    VW_CLASS(TTableAffUtilisateurParCopie, TTableAffUtilisateur)
public:
    using TTableAffUtilisateur::TTableAffUtilisateur;
    bool CompletionEnPlace(const TypeAffUtilisateur&, int32_t) override { return false; }
};

struct TBancListeUtilisateurs
{
    TBaseUTIEssai B;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion{NewObject<TGestionBaseUtilisateursEssai>(B.Base.get())};
    std::unique_ptr<TParametresListeUtilisateurs, FreeObjectDeleter> Parametres{
        NewObject<TParametresListeUtilisateurs>([this] { return B.Base.get(); })};
    RefPtr<EssaiListeSelec::TContainerEssai> Container{NewObject<EssaiListeSelec::TContainerEssai>()};
    RefPtr<IInformationApplication> Information;   // the content's; nil unless a test sets it
    bool CompletionParCopie = false;   // Ouvrir makes a TTableAffUtilisateurParCopie
    TTableAffUtilisateur* Table = nullptr;   // the content's
    std::unique_ptr<TContenuAffUtilisateur, FreeObjectDeleter> Contenu;
    std::unique_ptr<TListeSelec> Liste;

    ~TBancListeUtilisateurs()
    {
        Liste.reset();
        Contenu.reset();
    }

    uint32_t Famille(const QString& ANom)
    {
        TypeFamilleBU f{};
        f.GUID = TGUID::Creer();
        f.Nom = ANom;
        f.GenresFamilles = {TypeGenreFamilleBU::GFBU_Utilisateur};
        return B->XiFamilleBU()->CreerAvecControle(f);
    }
    uint32_t Rubrique(uint32_t AFamille, const QString& ANom)
    {
        TypeSousFamilleBU s{};
        s.GUID = TGUID::Creer();
        s.Nom = ANom;
        s.NumeroFamille = AFamille;
        return B->XiSousFamilleBU()->CreerAvecControle(s);
    }
    uint32_t Relation(uint32_t AUtilisateur, uint32_t AFamille, uint32_t ARubrique)
    {
        TypeRelationFamilleBU r{};
        r.GenreElement = TypeGenreFamilleBU::GFBU_Utilisateur;
        r.NumeroElement = AUtilisateur;
        r.NumeroFamille = AFamille;
        r.NumeroSousFamille = ARubrique;
        return B->XiRelationFamilleBU()->CreerAvecControle(r);
    }
    // AChange edits the record before it is created.
    template <typename F>
    uint32_t Utilisateur(const QString& ALogin, const QString& ANom, F&& AChange)
    {
        TypeUtilisateur u{};
        B->XiUtilisateur()->ValeursParDefaut(u);
        u.SecretAuthentification.Login = TypeLoginChiffre::Create(ALogin);
        u.Nom = ANom;
        AChange(u);
        return B->XiUtilisateur()->CreerAvecControle(u);
    }
    uint32_t Utilisateur(const QString& ALogin, const QString& ANom = {})
    {
        return Utilisateur(ALogin, ANom.isEmpty() ? ALogin : ANom, [](TypeUtilisateur&) {});
    }

    // The table, its content and the list, sorted on ACol; AAvecParametres: over the settings.
    void Ouvrir(bool ACumul, int32_t ACol = Ordinal(TypeColonneUtilisateurs::ColUtilisateurIdentifiantConnexion),
                bool AAvecParametres = true)
    {
        Liste.reset();
        Contenu.reset();
        if (AAvecParametres) Parametres->FamilleAvecCumul = ACumul;
        const int32_t login = Ordinal(TypeColonneUtilisateurs::ColUtilisateurIdentifiantConnexion);
        IGestionParamsAffListeUtilisateurs* parametres = AAvecParametres ? Parametres.get() : nullptr;
        Table = CompletionParCopie ? NewObject<TTableAffUtilisateurParCopie>(Gestion.Get(), parametres, login)
                                   : NewObject<TTableAffUtilisateur>(Gestion.Get(), parametres, login);
        Contenu.reset(NewObject<TContenuAffUtilisateur>(Table, Gestion.Get(), Information.Get(), 0, [] {}));
        Table->Configurer(ACumul, Table->FNumFamilleCumul, Table->FNumFamilleCourante);
        Liste = EssaiListeSelec::NouvelleListe(false, Container.Get());
        QList<int32_t> colonnes, largeurs;
        for (int32_t c = 0; c < 25; ++c) {
            colonnes << c;
            largeurs << 60;
        }
        Liste->DefinirColonnes(colonnes, largeurs, {}, {});
        Liste->SetContenu(Contenu.get(), {TypeOptionListeSelec::cSelecAvecMultiSelection});
        Trier(ACol);
    }
    void Trier(int32_t ACol)
    {
        Liste->DefinirTri(ACol, 1, -1, 0);
        Table->MajVisibilitesEtTri();
        Liste->Actualiser(true);
    }
    void ToutDeployer()
    {
        for (uint32_t n : Table->Xi()->GetNumerosArticles()) {
            TypeAffUtilisateur c = Table->Xi()->GetContenu(n);
            if (c.FNiveauAff != TypeNiveauAffUtilisateur::NA_Rubrique || c.FDeployee) continue;
            c.FDeployee = true;
            Table->FRubriquesDeployees.Add(c.NumeroRubrique);
            Table->Xi()->ModifierArticle(n, c);
        }
        Table->MajVisibilitesEtTri();
        Liste->Actualiser(true);
    }
    // The texts of a column, row by row as the list shows them.
    QStringList Textes(int32_t ACol)
    {
        QStringList r;
        for (int32_t l = 0; l < Liste->NbLignes(); ++l) r << Contenu->GetTexteCellule(Liste.get(), ACol, l);
        return r;
    }
    QStringList Logins() { return Textes(Ordinal(TypeColonneUtilisateurs::ColUtilisateurIdentifiantConnexion)); }
};
