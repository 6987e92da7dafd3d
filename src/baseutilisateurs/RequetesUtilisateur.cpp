#include "baseutilisateurs/RequetesUtilisateur.h"
#include "sessions/types/FormatIdentite.h"

std::vector<uint32_t> TRequetesUtilisateur::UtilisateursAffectablesAuGroupe(uint32_t ANumeroServeurDonnees,
                                                                           uint32_t ANumeroGroupe)
{
    std::vector<uint32_t> r;
    // raises for an absent group even when there is no user to look at
    const bool administrateur = FGroupes->EstGroupeAdministrateur(ANumeroGroupe);
    for (uint32_t n : FUtilisateurs->GetNumerosArticles()) {
        TArticle<TypeUtilisateur>* a = FUtilisateurs->GetArticleObjet(n, LectureXi::NilSiAbsent);
        if (!a || FUtilisateurs->EstSPR(n)) continue;
        const TypeUtilisateur& u = a->Valeurs();
        const bool garde = administrateur ? u.FonctionsUtilisateur.Contient(TypeFonctionUtilisateur::FU_AdminBasePotentiel)
                                          : !TXiUtilisateur::EstSuperAdministrateur(u);
        if (!garde) continue;
        const uint32_t groupe = FAffectations->GetNumeroGroupe(n, ANumeroServeurDonnees);
        if (groupe == 0 || groupe == ANumeroGroupe) r.push_back(n);
    }
    return r;
}

const TypeUtilisateur* TRequetesVisuUtilisateur::Utilisateur(uint32_t ANumero) const
{
    TArticle<TypeUtilisateur>* a = FUtilisateurs->GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    return a ? &a->Valeurs() : nullptr;
}

QString TRequetesVisuUtilisateur::EnClair(uint32_t ANumero, TypeChaineChiffree TypeUtilisateur::*AChamp) const
{
    const TypeUtilisateur* u = Utilisateur(ANumero);
    return u ? DechiffrerChaine(u->*AChamp) : QString();
}

QString TRequetesVisuUtilisateur::GetAdresse1(uint32_t ANumero) { return EnClair(ANumero, &TypeUtilisateur::Adresse1); }
QString TRequetesVisuUtilisateur::GetAdresse2(uint32_t ANumero) { return EnClair(ANumero, &TypeUtilisateur::Adresse2); }
QString TRequetesVisuUtilisateur::GetAdresse3(uint32_t ANumero) { return EnClair(ANumero, &TypeUtilisateur::Adresse3); }
QString TRequetesVisuUtilisateur::GetAdresse4(uint32_t ANumero) { return EnClair(ANumero, &TypeUtilisateur::Adresse4); }
QString TRequetesVisuUtilisateur::GetCodePostal(uint32_t ANumero) { return EnClair(ANumero, &TypeUtilisateur::CodePostal); }

QString TRequetesVisuUtilisateur::GetVille(uint32_t ANumero)
{
    const TypeUtilisateur* u = Utilisateur(ANumero);
    TypeVilleBU v;
    return u && u->NumeroVille && FVilles->TryGetArticle(u->NumeroVille, v) ? v.Nom : QString();
}

QString TRequetesVisuUtilisateur::GetRegion(uint32_t ANumero)
{
    const TypeUtilisateur* u = Utilisateur(ANumero);
    TypeRegionBU r;
    return u && u->NumeroRegion && FRegions->TryGetArticle(u->NumeroRegion, r) ? r.Nom : QString();
}

QString TRequetesVisuUtilisateur::GetPays(uint32_t ANumero)
{
    const TypeUtilisateur* u = Utilisateur(ANumero);
    TypePaysBU p;
    return u && u->NumeroPays && FPays->TryGetArticle(u->NumeroPays, p) ? p.Nom : QString();
}

QString TRequetesVisuUtilisateur::GetCivilite(uint32_t ANumero)
{
    const TypeUtilisateur* u = Utilisateur(ANumero);
    return u ? u->Civilite : QString();
}

QString TRequetesVisuUtilisateur::GetIdentite(uint32_t ANumero, uint8_t AFormat)
{
    const TypeUtilisateur* u = Utilisateur(ANumero);
    return u ? FormaterIdentite(u->Nom, {u->Prenom}, u->Prenom, u->Civilite, AFormat) : QString();
}
