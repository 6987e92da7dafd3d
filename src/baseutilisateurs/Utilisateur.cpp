#include "baseutilisateurs/Utilisateur.h"
#include "core/containers/CollationService.h"
#include "security/Brouilleur.h"
#include "sessions/types/FormatIdentite.h"
#include <algorithm>

namespace {

struct TEtatXiUtilisateur : TEtatXiClientServeur
{
    TypeEnsemble<uint32_t> Proteges;
    uint32_t NumeroSPR = 0;
};

} // namespace

// --- Login order

int32_t TComparateurLoginIndex::ComparerValeurs(const void* A, const void* B)
{
    const QByteArray& a = static_cast<const TypeLoginChiffre*>(A)->FValeurChiffree;
    const QByteArray& b = static_cast<const TypeLoginChiffre*>(B)->FValeurChiffree;
    if (a.constData() == b.constData()) return 0;
    return TypeLoginChiffre::ComparerPourIndex(a, b, FOptions);
}

bool TComparateurLoginIndex::CleDeTri(const void* AValeur, QByteArray& ACle)
{
    return CleTriValeurBrouillee(static_cast<const TypeLoginChiffre*>(AValeur)->FValeurChiffree, FOptions, ACle);
}

void InstallerComparateurLogin(TCustomXi* ATable, const QString& AChamp)
{
    TInfoChamp* c = ATable->GetInfosChamps()->GetInfoChamp(AChamp);
    if (!c) throw EExceptionErreurCreationIndex(AChamp);
    c->FComparateur = NewObject<TComparateurLoginIndex>(OptionsComparaisonLoginIndex);
}

// --- Base table

TXiUtilisateur_Base::TXiUtilisateur_Base(TXiPaysBU* APays, TXiRegionBU* ARegions, TXiVilleBU* AVilles)
    : FPays(APays), FRegions(ARegions), FVilles(AVilles)
{
    const QString login = QStringLiteral("SecretAuthentification.Login");
    InstallerComparateurLogin(this, login);
    FIndexLogin = CreerIndex(true, {login});
    FIndexNomPrenom = CreerIndex(true, {QStringLiteral("Nom"), QStringLiteral("Prenom")});
    FIndexPays = CreerIndex(false, {QStringLiteral("NumeroPays")});
    FIndexRegion = CreerIndex(false, {QStringLiteral("NumeroRegion")});
    FIndexVille = CreerIndex(false, {QStringLiteral("NumeroVille")});
}

void TXiUtilisateur_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    DeclarerReferencesSimples({QStringLiteral("NumeroPays")}, FPays, true);
    DeclarerReferencesSimples({QStringLiteral("NumeroRegion")}, FRegions, true);
    DeclarerReferencesSimples({QStringLiteral("NumeroVille")}, FVilles, true);
}

// --- Table

void TXiUtilisateur::ValeursParDefaut(TypeUtilisateur& AValeurs)
{
    ValeursParDefautHorsSecret(AValeurs);
    AValeurs.SecretAuthentification.Initialiser();
}

void TXiUtilisateur::ValeursParDefautHorsSecret(TypeUtilisateur& AValeurs)
{
    inherited::ValeursParDefaut(AValeurs);
    AValeurs.GestionDoubleAuthentification.Initialiser();
    AValeurs.Synchronise = true;
    AValeurs.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_UtilisateurBase, TypeFonctionUtilisateur::FU_AdminBasePotentiel};
}

bool TXiUtilisateur::PeutCreer(const void* AValeurs)
{
    return inherited::PeutCreer(AValeurs) && !FProteges.Contains(ProchainNumero());
}

bool TXiUtilisateur::PeutModifier(uint32_t ANumero)
{
    return inherited::PeutModifier(ANumero) && !FProteges.Contains(ANumero);
}

std::unique_ptr<TEtatXi> TXiUtilisateur::NouvelEtat() const
{
    return std::make_unique<TEtatXiUtilisateur>();
}

void TXiUtilisateur::CopierEtatVers(TEtatXi& AEtat) const
{
    inherited::CopierEtatVers(AEtat);
    auto& e = static_cast<TEtatXiUtilisateur&>(AEtat);
    e.Proteges = FProteges;
    e.NumeroSPR = FNumeroSPR;
}

void TXiUtilisateur::CopierEtatDepuis(const TEtatXi& AEtat)
{
    inherited::CopierEtatDepuis(AEtat);
    const auto& e = static_cast<const TEtatXiUtilisateur&>(AEtat);
    FProteges = e.Proteges;
    FNumeroSPR = e.NumeroSPR;
}

void TXiUtilisateur::Vider()
{
    inherited::Vider();
    FNumeroSPR = 0;
    FProteges.Clear();
    FLoginsClairs = {};
}

void TXiUtilisateur::SetNumeroSPR(uint32_t ANumero)
{
    ConcretiserTransaction();   // a pending level keeps the state before the change
    FNumeroSPR = ANumero;
}

void TXiUtilisateur::ProtegerArticle(uint32_t ANumero)
{
    ConcretiserTransaction();
    FProteges.Add(ANumero);
}

uint32_t TXiUtilisateur::TrouverParNomPrenom(const QString& ANom, const QString& APrenom)
{
    TypeUtilisateur cle{};
    cle.Nom = ANom;
    cle.Prenom = APrenom;
    return FIndexNomPrenom->Chercher(cle, 0);
}

uint32_t TXiUtilisateur::TrouverParLogin(const TypeLoginChiffre& ALogin)
{
    TypeUtilisateur cle{};
    cle.SecretAuthentification.Login = ALogin;
    const uint32_t n = FIndexLogin->Chercher(cle, 0);
    if (n == 0 || ALogin.FModeComparaison == OptionsComparaisonLoginIndex) return n;
    // a stricter login of its own must also be equal under its mode
    return Valeurs(n).SecretAuthentification.Login.MemeValeurQue(ALogin) ? n : 0;
}

uint32_t TXiUtilisateur::TrouverParLoginEnClair(const QString& ALogin)
{
    return TrouverParLogin(TypeLoginChiffre::Create(ALogin));
}

TypeLoginChiffre TXiUtilisateur::GetLogin(uint32_t ANumero) const
{
    TArticle<TypeUtilisateur>* a = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    return a ? a->Valeurs().SecretAuthentification.Login : TypeLoginChiffre::Create(QString());
}

TypeMotDePasseChiffre TXiUtilisateur::GetEmpreinteMotDePasse(uint32_t ANumero) const
{
    TArticle<TypeUtilisateur>* a = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    return a ? a->Valeurs().SecretAuthentification.GetEmpreinteNumerique() : TypeMotDePasseChiffre::Create(QString());
}

QString TXiUtilisateur::GetIdentite(uint32_t ANumero, uint8_t AFormat) const
{
    TArticle<TypeUtilisateur>* a = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    if (!a) return {};
    const TypeUtilisateur& u = a->Valeurs();
    if (u.Nom.isEmpty()) return u.SecretAuthentification.Login.EnClair();
    return FormaterIdentite(u.Nom, {u.Prenom}, u.Prenom, u.Civilite, AFormat);
}

QString TXiUtilisateur::LoginEnClair(uint32_t ANumero)
{
    TArticle<TypeUtilisateur>* a = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    if (!a) return {};
    const QByteArray& brouille = a->Valeurs().SecretAuthentification.Login.FValeurChiffree;
    const auto clair = [&brouille]() -> QString {
        QString t;
        return TryDebrouillerChaine(brouille, t) ? t : QString();
    };
    // numbers are dense; a far one is not kept rather than size the cache
    constexpr uint32_t Portee = 1u << 22;
    if (ANumero >= Portee) return clair();
    if (ANumero >= FLoginsClairs.size()) FLoginsClairs.resize(size_t(ANumero) + 1);
    TypeLoginClair& l = FLoginsClairs[ANumero];
    if (brouille.constData() == l.Brouille.constData() && brouille.size() == l.Brouille.size() && !l.Brouille.isNull()) return l.Clair;
    if (l.Brouille.isNull() || brouille != l.Brouille) {
        l.Clair = clair();
        l.AvecCle = false;
    }
    l.Brouille = brouille;
    return l.Clair;
}

const QByteArray* TXiUtilisateur::CleTriLoginEnClair(uint32_t ANumero, const QString& ALogin, uint32_t AFlags)
{
    if (ANumero >= FLoginsClairs.size() || ALogin.isEmpty()) return nullptr;
    TypeLoginClair& l = FLoginsClairs[ANumero];
    // the same shared text: the one the cache holds, which a changed login replaces
    if (ALogin.constData() != l.Clair.constData() || ALogin.size() != l.Clair.size()) return nullptr;
    const uint64_t generation = GenerationCollationUtilisateur();
    if (!l.AvecCle || l.Generation != generation || l.Flags != AFlags) {
        l.AvecCle = CleTriUtilisateur(AFlags, QStringView(l.Clair), l.Cle);
        if (!l.AvecCle) return nullptr;
        // kept for every user: no room beyond its bytes
        if (l.Cle.capacity() > l.Cle.size()) l.Cle.squeeze();
        l.Generation = generation;
        l.Flags = AFlags;
    }
    return &l.Cle;
}

QString TXiUtilisateur::GetEmail(uint32_t ANumero)
{
    TArticle<TypeUtilisateur>* a = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    return a ? DechiffrerChaineSensible(a->Valeurs().Email) : QString();
}

TypeFonctionsUtilisateur TXiUtilisateur::GetFonctions(uint32_t ANumero) const
{
    TArticle<TypeUtilisateur>* a = GetArticleObjet(ANumero, LectureXi::NilSiAbsent);
    return a ? a->Valeurs().FonctionsUtilisateur : TypeFonctionsUtilisateur();
}

uint32_t TXiUtilisateur::TrouverPremierAvecFonction(TypeFonctionUtilisateur AFonction) const
{
    if (uint8_t(AFonction) > uint8_t(TypeFonctionUtilisateur::FU_SPRHistorique)) return 0;
    for (uint32_t n : Numeros())
        if (Valeurs(n).FonctionsUtilisateur.Contient(AFonction)) return n;
    return 0;
}

bool TXiUtilisateur::EstSuperAdministrateur(const TypeUtilisateur& AUtilisateur)
{
    return AUtilisateur.FonctionsUtilisateur.Contient(TypeFonctionUtilisateur::FU_SuperAdministrateur);
}

bool TXiUtilisateur::EstSuperAdministrateurDeNumero(uint32_t ANumero) const
{
    return GetFonctions(ANumero).Contient(TypeFonctionUtilisateur::FU_SuperAdministrateur);
}

bool TXiUtilisateur::EstAdminBasePotentiel(uint32_t ANumero) const
{
    return GetFonctions(ANumero).Contient(TypeFonctionUtilisateur::FU_AdminBasePotentiel);
}

bool TXiUtilisateur::EstConnexionInterdite(const TypeUtilisateur& AUtilisateur)
{
    return AUtilisateur.CaracteristiquesUtilisateur.Contient(TypeCaracteristiqueUtilisateur::CU_ConnexionInterdite);
}

void TXiUtilisateur::SetConnexionInterdite(TypeUtilisateur& AUtilisateur, bool AInterdite)
{
    if (AInterdite) AUtilisateur.CaracteristiquesUtilisateur.Inclure(TypeCaracteristiqueUtilisateur::CU_ConnexionInterdite);
    else AUtilisateur.CaracteristiquesUtilisateur.Exclure(TypeCaracteristiqueUtilisateur::CU_ConnexionInterdite);
}
