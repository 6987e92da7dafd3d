#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"

namespace {

// Boolean number -> member, by runs where both grow together: first Boolean, first member, length.
struct TypePlage
{
    int32_t Droit;
    int32_t Membre;
    int32_t Longueur;
};
constexpr TypePlage Correspondance[] = {
    {0, 1, 1},     {1, 3, 3},     {4, 100, 1},   {5, 102, 1},   {6, 101, 1},   {7, 50, 4},    {11, 6, 6},
    {17, 192, 1},  {18, 182, 1},  {19, 181, 1},  {20, 12, 9},   {29, 190, 1},  {30, 21, 7},   {37, 33, 1},
    {38, 28, 1},   {39, 103, 1},  {40, 55, 1},   {41, 30, 3},   {44, 56, 4},   {48, 34, 2},   {50, 42, 1},
    {51, 67, 1},   {52, 60, 1},   {53, 68, 1},   {54, 61, 5},   {59, 36, 5},   {64, 191, 1},  {65, 66, 1},
    {66, 41, 1},   {67, 69, 1},   {68, 43, 4},   {72, 153, 1},  {73, 47, 1},   {74, 70, 1},   {75, 48, 2},
    {77, 71, 2},   {79, 85, 1},   {80, 151, 1},  {81, 73, 1},   {82, 152, 1},  {83, 74, 1},   {84, 154, 8},
    {92, 75, 5},   {97, 162, 3},  {100, 80, 1},  {101, 165, 2}, {103, 81, 1},  {104, 167, 4}, {108, 82, 1},
    {109, 171, 2}, {111, 220, 1}, {112, 173, 3}, {115, 104, 1}, {116, 83, 1},  {117, 176, 1}, {118, 179, 1},
    {119, 177, 2}, {121, 84, 1},  {124, 184, 6}, {130, 86, 2},
};

constexpr std::array<int16_t, TypeDroitsFonctionnelsAdmin::Nombre> TableMembres()
{
    std::array<int16_t, TypeDroitsFonctionnelsAdmin::Nombre> t{};
    for (auto& m : t) m = -1;
    for (const TypePlage& p : Correspondance)
        for (int32_t i = 0; i < p.Longueur; ++i) t[size_t(p.Droit + i)] = int16_t(p.Membre + i);
    return t;
}
constexpr auto Membres = TableMembres();

TypeEnsembleDroits Plages(std::initializer_list<std::pair<int32_t, int32_t>> APlages)
{
    TypeEnsembleDroits e;
    for (const auto& [debut, fin] : APlages)
        for (int32_t m = debut; m <= fin; ++m) e.Inclure(m);
    return e;
}

TypeEnsembleDroits Intersection(const TypeEnsembleDroits& A, const TypeEnsembleDroits& B)
{
    TypeEnsembleDroits r;
    for (int32_t m = 0; m <= 255; ++m)
        if (A.Contient(m) && B.Contient(m)) r.Inclure(m);
    return r;
}

} // namespace

int32_t MembreDuDroit(int32_t ANumero)
{
    return ANumero >= 0 && ANumero < TypeDroitsFonctionnelsAdmin::Nombre ? Membres[size_t(ANumero)] : -1;
}

const TypeEnsembleDroits& DroitsParDefautAdministrateur()
{
    static const TypeEnsembleDroits e = Plages({{1, 87}, {150, 192}});
    return e;
}

const TypeEnsembleDroits& DroitsMaximumAdministrateur()
{
    static const TypeEnsembleDroits e = Plages({{1, 87}, {150, 192}, {220, 220}});
    return e;
}

const TypeEnsembleDroits& DroitsParDefautModification()
{
    static const TypeEnsembleDroits e = Plages({{1, 33}, {38, 40}, {42, 65}, {67, 71}, {73, 73}, {75, 87}, {150, 153},
                                                {155, 161}, {164, 172}, {175, 178}, {180, 180}, {183, 183}, {190, 192}});
    return e;
}

const TypeEnsembleDroits& DroitsParDefautConsultation()
{
    static const TypeEnsembleDroits e = Plages({{50, 55}, {62, 65}, {67, 71}, {75, 87}, {100, 104}, {185, 185}});
    return e;
}

const TypeEnsembleDroits& DroitsMaximumConsultation()
{
    static const TypeEnsembleDroits e = Plages({{50, 58}, {60, 87}, {100, 104}, {185, 185}});
    return e;
}

TypeEnsembleDroits DroitsFonctionnelsAdminParDefaut(uint8_t AAutorisation)
{
    switch (AAutorisation) {
    case uint8_t(TypeGenreAutorisation::GA_Admin): return DroitsParDefautAdministrateur();
    case uint8_t(TypeGenreAutorisation::GA_Modif): return DroitsParDefautModification();
    default: return DroitsParDefautConsultation();
    }
}

TypeEnsembleDroits DroitsFonctionnelsEnEnsemble(const TypeDroitsFonctionnelsAdmin& ADroits)
{
    TypeEnsembleDroits e;
    for (int32_t i = 0; i < TypeDroitsFonctionnelsAdmin::Nombre; ++i)
        if (ADroits[i] && Membres[size_t(i)] >= 0) e.Inclure(Membres[size_t(i)]);
    return e;
}

TypeDroitsFonctionnelsAdmin EnsembleEnDroitsFonctionnels(const TypeEnsembleDroits& AEnsemble)
{
    TypeDroitsFonctionnelsAdmin r;
    for (int32_t i = 0; i < TypeDroitsFonctionnelsAdmin::Nombre; ++i)
        r[i] = Membres[size_t(i)] >= 0 && AEnsemble.Contient(Membres[size_t(i)]);
    return r;
}

// ---- manager

TypeDroitsFonctionnelsAdmin TGestionDroitsFonctionnelsAdmin::DroitsFonctionnelsGroupe(uint32_t ANumeroGroupe)
{
    TBaseXiUTI* base = FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
    TXiGroupeUtilisateurs* groupes = base ? base->XiGroupeUtilisateurs() : nullptr;
    // without groups nothing grants a right
    if (!groupes) return {};
    const TypeGroupeUtilisateurs g = groupes->GetArticle(ANumeroGroupe);
    TypeEnsembleDroits stocke;
    OctetsEnDroits(g.Droits[size_t(TypeGenreClientMetier::GCM_OKT)], stocke);
    const TypeEnsembleDroits* borne = &DroitsMaximumConsultation();
    if (g.Autorisations == TypeGenreAutorisation::GA_Admin) borne = &DroitsMaximumAdministrateur();
    else if (g.Autorisations == TypeGenreAutorisation::GA_Modif) borne = &DroitsParDefautAdministrateur();
    return EnsembleEnDroitsFonctionnels(Intersection(stocke, *borne));
}

bool TGestionDroitsFonctionnelsAdmin::SetDroitsFonctionnelsGroupe(uint32_t ANumeroGroupe, const TypeDroitsFonctionnelsAdmin& ADroits)
{
    try {
        TBaseXiUTI* base = FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
        if (!base) return false;
        base->ServiceGroupeUtilisateurs()->ModifierDroits(ANumeroGroupe, TypeGenreClientMetier::GCM_OKT,
                                                          DroitsEnOctets(DroitsFonctionnelsEnEnsemble(ADroits)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TypeDroitsFonctionnelsAdmin TGestionDroitsFonctionnelsAdmin::GetDroitsFonctionnelsUtilisateur(uint32_t ANumeroUtilisateur,
                                                                                               uint32_t ANumeroServeurDonnees)
{
    TBaseXiUTI* base = FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
    if (!base) return {};
    TXiUtilisateur* utilisateurs = base->XiUtilisateur();
    if (utilisateurs->EstSPR(ANumeroUtilisateur)) return EnsembleEnDroitsFonctionnels(DroitsMaximumAdministrateur());
    const uint32_t groupe = base->XiGroupeUtilisateurs()
                                ? base->XiAffectationUtilisateur()->GetNumeroGroupe(ANumeroUtilisateur, ANumeroServeurDonnees)
                                : 0;
    if (groupe != 0) return DroitsFonctionnelsGroupe(groupe);
    TypeUtilisateur u;
    if (utilisateurs->TryGetArticle(ANumeroUtilisateur, u)
        && u.FonctionsUtilisateur.Contient(TypeFonctionUtilisateur::FU_SuperAdministrateur))
        return EnsembleEnDroitsFonctionnels(DroitsParDefautAdministrateur());
    return {};
}
