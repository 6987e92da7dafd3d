#include "application/identite/InformationApplication.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/Registre.h"
#include "platform/HostInfo.h"
#include "platform/KeyValueStore.h"

VW_RESOURCESTRING(SNomMonoposte, "Monoposte");
VW_RESOURCESTRING(SNomClient, "Client");
VW_RESOURCESTRING(SNomServeur, "Serveur");
VW_RESOURCESTRING(SNomRelais, "Relais");
VW_RESOURCESTRING(SSuffixeNet, ".net");
VW_RESOURCESTRING(SSuffixeData, ".data");
VW_RESOURCESTRING(SNomControleur, "Contrôleur");
VW_RESOURCESTRING(SNomServiceWeb, "Service web");
VW_RESOURCESTRING(SNomAdminServeur, "Administration Serveur");
VW_RESOURCESTRING(SNomAdminRelais, "Administration Relais");
VW_RESOURCESTRING(SFormatAdminAccole, "Administration %s%s");
VW_RESOURCESTRING(SNomAdminControleur, "Administration Contrôleur");
VW_RESOURCESTRING(SFormatAdminServiceWeb, "Administration %s %s");
VW_RESOURCESTRING(SNomApplication, "Application");
VW_RESOURCESTRING(SNomSurveillant, "Surveillant");
VW_RESOURCESTRING(SEchecEcritureEnvironnement, "Impossible d'enregistrer l'environnement de déploiement dans « %s » : %s");

namespace {

const char* const CodesGenres[] = {"MONOPOSTE",       "CLIENT",          "SERVEUR",          "RELAIS",
                                   "POINTNET",        "CONTROLEUR",      "SERVICEWEB",       "ADMINSERVEUR",
                                   "ADMINRELAIS",     "ADMINSERVEURHTTP", "ADMINCONTROLEUR", "ADMINSERVICEWEB",
                                   "REDODURO",        "INDEFINI",        "SURVEILLANT",      "ADMINCLIENTECHANGEDATA",
                                   "CLIENTECHANGEDATA"};
static_assert(std::size(CodesGenres) == TraitsEnum<TypeGenreApplicationVelloria>::Nombre);

const char* const CodesProduits[] = {"",
                                     "BRANIX",
                                     "OKT",
                                     "SCRIVO",
                                     "MERIDAL",
                                     "BASEUTILISATEUR",
                                     "CSTEST",
                                     "PROTECTION",
                                     "OUTIL",
                                     "CONSOLEHEBMD",
                                     "CONSOLEHEBSCR",
                                     "SCRPRIM",
                                     "CONSOLEHEBSCRPRIM",
                                     "CONNECTEURSAVBASECLIENT",
                                     "ANONYMISATEUR",
                                     "INSTALLATEURVW",
                                     "CONSOLEHEBOKT"};
static_assert(std::size(CodesProduits) == TraitsEnum<TypeProduitVelloriaWorks>::Nombre);

const char* const CodesPays[] = {"FR", "IT", "BE", "CH", "NL", "DE", "GB", "MA", "CA", "US"};
static_assert(std::size(CodesPays) == TraitsEnum<TypePaysDistribution>::Nombre);

const char* const NomsEnvironnements[] = {"production", "staging", "development"};

QString Espace(const QString& A, const QString& B)
{
    return A + u' ' + B;
}

QString CleEnvironnement()
{
    // the store's paths have no leading separator
    return QString::fromLatin1(CleEnvironnementDeploiement).mid(1);
}

} // namespace

QString CodeProduit(TypeProduitVelloriaWorks AProduit)
{
    const auto o = size_t(AProduit);
    return o < std::size(CodesProduits) ? QString::fromLatin1(CodesProduits[o]) : QString();
}

QString LibelleProduit(TypeProduitVelloriaWorks AProduit)
{
    if (AProduit == TypeProduitVelloriaWorks::PVW_SCRIVOPRIM) return QStringLiteral("SCRIVO Primaire");
    return CodeProduit(AProduit);
}

QString NomPaysDistribution(TypePaysDistribution APays)
{
    return NomValeur(APays);
}

QString CodePaysDistribution(TypePaysDistribution APays)
{
    const auto o = size_t(APays);
    return o < std::size(CodesPays) ? QString::fromLatin1(CodesPays[o]) : QString();
}

QString CodeGenreApplication(TypeGenreApplicationVelloria AGenre)
{
    const auto o = size_t(AGenre);
    return o < std::size(CodesGenres) ? QString::fromLatin1(CodesGenres[o]) : QString();
}

QString NomApplicationPourGenre(const QString& P, TypeGenreApplicationVelloria AGenre)
{
    using G = TypeGenreApplicationVelloria;
    switch (AGenre) {
    case G::GAV_Monoposte: return Espace(P, LoadResString(SNomMonoposte));
    case G::GAV_Client: return Espace(LoadResString(SNomClient), P);
    case G::GAV_ServeurDonnees: return Espace(LoadResString(SNomServeur), P);
    case G::GAV_Relais: return Espace(LoadResString(SNomRelais), P);
    case G::GAV_ServeurHttp: return P + LoadResString(SSuffixeNet);
    case G::GAV_Controleur: return Espace(LoadResString(SNomControleur), P);
    case G::GAV_ServiceWeb: return Espace(LoadResString(SNomServiceWeb), P);
    case G::GAV_AdminServeurDonnees: return Espace(LoadResString(SNomAdminServeur), P);
    case G::GAV_AdminRelais: return Espace(LoadResString(SNomAdminRelais), P);
    case G::GAV_AdminServeurHttp: return Format(LoadResString(SFormatAdminAccole), P, LoadResString(SSuffixeNet));
    case G::GAV_AdminControleur: return Espace(LoadResString(SNomAdminControleur), P);
    case G::GAV_AdminServiceWeb: return Format(LoadResString(SFormatAdminServiceWeb), LoadResString(SNomServiceWeb), P);
    case G::GAV_RedoDuro:
    case G::GAV_Indefini: return Espace(LoadResString(SNomApplication), P);
    case G::GAV_Surveillant: return Espace(LoadResString(SNomSurveillant), P);
    case G::GAV_AdminClientEchangeData: return Format(LoadResString(SFormatAdminAccole), P, LoadResString(SSuffixeData));
    case G::GAV_ClientEchangeData: return P + LoadResString(SSuffixeData);
    }
    return P;
}

TInformationApplication::TInformationApplication(const QString& ANom, TypeProduitVelloriaWorks AProduit,
                                                 TypeGenreApplicationVelloria AGenre, const TypeVersion& AVersion,
                                                 TypePlateforme APlateforme, TypePaysDistribution APays,
                                                 uint8_t ASourceEnvironnement)
    : inherited(true), FNom(ANom), FProduit(AProduit), FGenre(AGenre), FVersion(AVersion), FPlateforme(APlateforme),
      FPaysDistribution(APays), FSourceEnvironnement(ASourceEnvironnement)
{
    if (FGenre == TypeGenreApplicationVelloria::GAV_Indefini) {
        FNomProduit = FNom;
        FNomApplication = FNom;
    } else {
        FNomProduit = LibelleProduit(FProduit);
        FNomApplication = NomApplicationPourGenre(FNomProduit, FGenre);
        FCodeGenre = CodeGenreApplication(FGenre);
    }
    FNomCommercial = FNomProduit;
    if (!FVersion.EstVide()) {
        FVersionCommerciale = AnneeVersionEnChaine(FVersion.VersionMajeure());
        FNomCommercial = Espace(FNomProduit, FVersionCommerciale);
    }
    LireEnvironnement();
}

TInformationApplication::TInformationApplication(const QString& ANom, TypeProduitVelloriaWorks AProduit,
                                                 TypeGenreApplicationVelloria AGenre, TypePaysDistribution APays,
                                                 uint8_t ASourceEnvironnement)
    : TInformationApplication(ANom, AProduit, AGenre, VersionExecutable(), PlateformeExecutable(), APays,
                              ASourceEnvironnement)
{
}

QString TInformationApplication::NomEnvironnement(uint8_t AValeur)
{
    return AValeur < std::size(NomsEnvironnements) ? QString::fromLatin1(NomsEnvironnements[AValeur]) : QString();
}

void TInformationApplication::LireEnvironnement()
{
    FEnvironnementDeploiement = 0;
    try {
        QString texte;
        if (FSourceEnvironnement == SourceEnvironnement::Registre) {
            const KeyValueStore magasin = MagasinRegistreUtilisateur();
            uint32_t type = 0;
            QByteArray donnees;
            if (magasin.QueryValue(CleEnvironnement(), HostInfo::ExecutablePath(), type, donnees) == 0)
                texte = TexteDeDonneesRegistre(donnees);
        } else if (FSourceEnvironnement == SourceEnvironnement::VariableEnvironnement) {
            texte = qEnvironmentVariable(VariableEnvironnementDeploiement);
        }
        if (texte.isEmpty()) return;
        for (uint8_t i = 0; i < std::size(NomsEnvironnements); ++i)
            if (texte.compare(QLatin1String(NomsEnvironnements[i]), Qt::CaseInsensitive) == 0) {
                FEnvironnementDeploiement = i;
                return;
            }
    } catch (...) {
        // an unreadable environment is production
        FEnvironnementDeploiement = 0;
    }
}

void TInformationApplication::SetEnvironnementDeploiement(uint8_t AValeur)
{
    FEnvironnementDeploiement = AValeur;
    if (FSourceEnvironnement != SourceEnvironnement::Registre) return;
    KeyValueStore magasin = MagasinRegistreUtilisateur();
    uint32_t e = magasin.CreateKey(CleEnvironnement());
    if (e == 0)
        e = magasin.SetValue(CleEnvironnement(), HostInfo::ExecutablePath(), WinErr::REG_SZ,
                             DonneesDeTexteRegistre(NomEnvironnement(AValeur)));
    if (e != 0)
        throw ERegistryException(Format(LoadResString(SEchecEcritureEnvironnement), magasin.FilePath(), SystemErrorText(e)));
}

uint32_t TInformationApplication::AnneeVersionProduit(TypeProduitVelloriaWorks AProduit, uint32_t M, int32_t ADecalage)
{
    using P = TypeProduitVelloriaWorks;
    const auto commune = [](uint32_t AMajeur) { return AMajeur >= 24 && AMajeur <= 28 ? AMajeur + 1989 : AMajeur; };
    uint32_t annee = M;
    switch (AProduit) {
    case P::PVW_BRANIX:
        annee = M == 20 || M == 21 ? 2011 : M == 22 || M == 23 ? 2012 : commune(M);
        break;
    case P::PVW_OKT:
        annee = M >= 11 && M <= 16 ? M + 1994 : M == 20 ? 2011 : M == 22 ? 2012 : commune(M);
        break;
    case P::PVW_SCRIVO:
        annee = M < 13 ? M + 1998 : M == 21 ? 2011 : M == 23 ? 2012 : commune(M);
        break;
    case P::PVW_MD: annee = M >= 4 && M <= 15 ? M + 2002 : M; break;
    default: break;
    }
    return uint32_t(int64_t(annee) + ADecalage);
}

QString TInformationApplication::GetNomAvecVersion(int32_t ANombreNumeros, uint32_t AOptions)
{
    return GetNomAvecVersionDe(FVersion, ANombreNumeros, AOptions);
}

QString TInformationApplication::GetNomAvecVersionDe(const TypeVersion& AVersion, int32_t ANombreNumeros,
                                                     uint32_t AOptions)
{
    return GetNomPourProduitEtGenre(AVersion, ANombreNumeros, AOptions, FProduit, FGenre);
}

QString TInformationApplication::GetNomPourProduitEtGenre(const TypeVersion& V, int32_t N, uint32_t O,
                                                          TypeProduitVelloriaWorks P, TypeGenreApplicationVelloria K)
{
    using Pr = TypeProduitVelloriaWorks;
    if (P == Pr::PVW_BRANIX) {
        const TypeVersion deux(V, 2);
        if (deux == TypeVersion{22, 0}) P = Pr::PVW_OKT;
        else if (deux == TypeVersion{23, 0}) P = Pr::PVW_SCRIVO;
        else if (FProduit == Pr::PVW_OKT || FProduit == Pr::PVW_SCRIVO || FProduit == Pr::PVW_SCRIVOPRIM) P = FProduit;
    }
    QString r;
    if (O & OptionsNomVersion::SansNom) {
    } else if (O & OptionsNomVersion::AvecGenre) {
        if (P != FProduit) r = NomApplicationPourGenre(LibelleProduit(P), K);
        else if (K == FGenre) r = FNomApplication;
        else r = NomApplicationPourGenre(FNomProduit, K);
    } else {
        r = P == FProduit ? FNomProduit : LibelleProduit(P);
    }
    if (N > 0) {
        const uint32_t annee = AnneeVersionProduit(P, V.VersionMajeure(), 0);
        if (annee <= 2000) {
            r += QStringLiteral(" - ") + TypeVersion(V, N).EnChaine(QStringLiteral("."), 0);
        } else {
            r += u' ' + QString::number(annee);
            if (N > 1) r += u'.' + V.EnChaine(QStringLiteral("."), 1);
        }
    }
    if (O & OptionsNomVersion::AvecPlateforme)
        r += QStringLiteral(" (") + (FPlateforme == TypePlateforme::win32 ? QStringLiteral("32bit") : QStringLiteral("64bit")) + u')';
    return r;
}

bool EstMemeApplication(IInformationApplication* A, IInformationApplication* B, int32_t N)
{
    return A->GetNom() == B->GetNom() && A->GetProduit() == B->GetProduit() && A->GetGenre() == B->GetGenre()
        && TypeVersion(A->GetVersion(), N) == TypeVersion(B->GetVersion(), N)
        && A->GetPaysDistribution() == B->GetPaysDistribution();
}
