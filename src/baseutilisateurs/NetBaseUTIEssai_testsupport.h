#pragma once
// Persisted user bases for the tests, the fuzz target and the benchmark: a base read and written
// in the ".profils" format with a real base secret (opened through a stand-in of the servers'
// secret service), a minimal groups item, and a writer of files of any older version whose items
// write records of the layouts given.
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/NetBaseUTI.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "core/Exception.h"
#include "core/containers/CollationService.h"
#include "database/base/InstanciateurBase.h"
#include "security/SecretChiffrementAsymEssai_testsupport.h"
#include <functional>

// The groups as the tests need them: identifier and name.
struct TypeNetGroupeEssai
{
    uint32_t Ident = 0;
    QString Nom;
};
VW_RECORD_INVOCABLE(TypeNetGroupeEssai, Ident, Nom)

class TNetGroupesEssai : public TNetXiBaseUtilisateursType<TypeGroupeUtilisateurs, TypeNetGroupeEssai>
{
    VW_CLASS(TNetGroupesEssai, TNetXiBaseUtilisateurs)
public:
    using TNetXiBaseUtilisateursType::TNetXiBaseUtilisateursType;
    void LireArticleFichier(RefPtr<IErreur>&, const TypeNetGroupeEssai& F, TypeGroupeUtilisateurs& M) override
    {
        M.Ident = F.Ident;
        M.Nom = F.Nom;
    }
    void EcrireArticleFichier(RefPtr<IErreur>&, const TypeGroupeUtilisateurs& M, TypeNetGroupeEssai& F) override
    {
        F.Ident = M.Ident;
        F.Nom = M.Nom;
    }
};

class TNetBaseUTIEssai : public TNetBaseUTI
{
    VW_CLASS(TNetBaseUTIEssai, TNetBaseUTI)
public:
    using TNetBaseUTI::TNetBaseUTI;
    TNetXi* InstancierGroupeUtilisateurs(int32_t ATaille, bool ACache) override
    {
        return CreerNetXi(&CreerNetXiDe<TNetGroupesEssai>, TXiGroupeUtilisateurs::StaticClass(),
                          QStringLiteral("GroupeUtilisateurs"), {}, ATaille, ACache);
    }
};

// An item that writes the records it is given, in the layout TFichier (no table behind it).
template <typename TFichier>
class TNetEcrivainEssai : public TNetXiBaseUtilisateurs
{
public:
    using TNetXiBaseUtilisateurs::TNetXiBaseUtilisateurs;
    RefPtr<ISerialisateurParametre> GetSerialisateurArticle(const TypeInfosArticle&) override
    {
        return CreerSerialisateurArticle<TFichier>();
    }
    RefPtr<IResultat> ArticleVersMemoire(const void*, void*, int32_t) override { return {}; }
    RefPtr<IResultat> ArticleVersFichier(const void*, void*, int32_t, uint32_t) override { return {}; }
    int32_t GetNombreArticles() override { return int32_t(Articles.size()); }
    RefPtr<IResultat> EcrireDonnee(IFormatter* AFormateur, IContexteSerialisation* AContexte) override
    {
        for (const TFichier& a : Articles) {
            *static_cast<TFichier*>(EnregistrementFichier()->AdresseValeur()) = a;
            AFormateur->EcrireCardinal(MarqueurArticle);
            EcrireArticleFormateur(AFormateur, AContexte, EnregistrementFichier());
        }
        return {};
    }
    QList<TFichier> Articles;
};

// The password-entry policy in the layout of a file of version V (from 4.0.1.0 on).
inline void EcrirePolitiqueSelonVersion(IFormatter* F, const TypeVersion& V)
{
    const TypeVersion v(V, 3);
    F->EcrireString(QStringLiteral("PSM"));
    F->EcrireInteger(9);   // minimum length
    F->EcrireCardinal(0);  // options
    if (v < TypeVersion{6, 0, 1}) return;
    F->EcrireInteger(0);   // maximum duration
    if (v < TypeVersion{8, 0, 0}) {
        F->EcrireBoolean(false);
    } else if (v < TypeVersion{8, 0, 1}) {
        F->EcrireBoolean(false);
        F->EcrireBoolean(false);
        F->EcrireCardinal(2);
    } else {
        F->EcrireInteger(0);
        F->EcrireBoolean(false);
        F->EcrireCardinal(2);
    }
}

// A base that writes a file of another version and product, with the items the test adds (made
// at that version from the start: EcrivainDeVersion).
class TNetBaseEcrivainEssai : public TNetBaseUTI
{
    VW_CLASS(TNetBaseEcrivainEssai, TNetBaseUTI)
public:
    using TNetBaseUTI::TNetBaseUTI;
    void CreerNetDonnees() override { TNetBaseTrans::CreerNetDonnees(); }
    void CreerParametresBase() override
    {
        if (AvecPolitique) TNetBaseUTI::CreerParametresBase();
    }
    TypeVersion GetVersionEcriture() override { return VersionEcrite; }
    // Its items are not the servers' tables: two empty server sections.
    void EcrireEtatsServeurs(IFormatter* AFormateur) override
    {
        for (int32_t i = 0; i < 2; ++i) {
            AFormateur->EcrireInteger(TNetXiBaseUtilisateurs::MarqueurControle);
            AFormateur->EcrireInteger(0);
        }
    }

    // A writer item of the stored name ANom; ABlocs: each record enciphered as one block.
    template <typename F>
    TNetEcrivainEssai<F>* Ecrivain(const QString& ANom, const QList<F>& AArticles, bool ABlocs = false,
                                   TypeSensibiliteDonnees ASensibilite = TypeSensibiliteDonnees::SD_Sensible)
    {
        auto* e = static_cast<TNetEcrivainEssai<F>*>(
            CreerNetXi(&CreerNetXiDe<TNetEcrivainEssai<F>>, nullptr, ANom, {}, 100, false, ABlocs, ASensibilite));
        e->Articles = AArticles;
        return e;
    }

    TypeVersion VersionEcrite{8, 0, 12, 0};
    // The current policy item; without it, the policy in the layout of VersionEcrite.
    bool AvecPolitique = true;
};

class TFichierEcrivainEssai : public TNetFichierParametresUtilisateurs
{
    VW_CLASS(TFichierEcrivainEssai, TNetFichierParametresUtilisateurs)
public:
    explicit TFichierEcrivainEssai(TNetBaseEcrivainEssai* ABase) : inherited(ABase), FEcrivain(ABase) {}
    RefPtr<IResultat> EcrireParametres(IFormatter* AFormateur) override
    {
        if (FEcrivain->AvecPolitique) return inherited::EcrireParametres(AFormateur);
        if (FEcrivain->VersionEcrite > TypeVersion{4, 0, 1}) EcrirePolitiqueSelonVersion(AFormateur, FEcrivain->VersionEcrite);
        return {};
    }

private:
    TNetBaseEcrivainEssai* FEcrivain;
};

// The servers' secret service, in process.
struct TSecretEssai
{
    std::unique_ptr<TListeProxiesServicesInvocables, FreeObjectDeleter> Liste{NewObject<TListeProxiesServicesInvocables>()};
    RefPtr<TServiceChiffrementAsymEssai> Service{NewObject<TServiceChiffrementAsymEssai>(Liste.get(), QStringLiteral("serveur"))};
    RefPtr<TGestionChiffrementAsymDirecte> Gestion{NewObject<TGestionChiffrementAsymDirecte>(Service.Get())};

    RefPtr<IGestionSecretChiffrementSymetrique> NouveauSecret() const
    {
        return RefPtr<IGestionSecretChiffrementSymetrique>(NewObject<TGestionSecretChiffrementSymetrique>(
            Gestion.Get(), TypeStrategieCertificatChiffrement::SCC_CertificatConfigure));
    }
};

// Makes the bases: the file class, the formatter list (whose secret provider opens the key
// blocks) and a new secret for every base made.
class TInstanciateurBaseUTIEssai : public TCustomInstanciateurBase
{
    VW_CLASS(TInstanciateurBaseUTIEssai, TCustomInstanciateurBase)
public:
    explicit TInstanciateurBaseUTIEssai(TSecretEssai* ASecret) : inherited(nullptr, nullptr, nullptr), FSecret(ASecret) {}
    void CreerBase(int32_t, TBaseXi*&, TNetBase*&) override {}
    TFichierNetBase* CreerFichier(TNetBase* ABase) override
    {
        if (auto* e = dynamic_cast<TNetBaseEcrivainEssai*>(ABase)) return NewObject<TFichierEcrivainEssai>(e);
        return NewObject<TNetFichierParametresUtilisateurs>(static_cast<TNetBaseUTI*>(ABase));
    }
    RefPtr<IListeNetFormatterClass> GetListeFormatters() override
    {
        return RefPtr<IListeNetFormatterClass>(
            NewObject<TListeNetFormatterClassBaseUtilisateurs>(FSecret ? FSecret->Gestion.Get() : nullptr));
    }
    void GetInterlocuteurs(QList<RefPtr<IInterlocuteur>>&, bool) override {}

private:
    TSecretEssai* FSecret;
};

inline RefPtr<IInformationApplication> InformationConsoleEssai(TypeProduitVelloriaWorks AProduit = TypeProduitVelloriaWorks::PVW_MD)
{
    return RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
        QStringLiteral("Console"), AProduit, TypeGenreApplicationVelloria::GAV_Client, TypeVersion{8, 0, 12, 0},
        TypePlateforme::win64, TypePaysDistribution::FRANCE, uint8_t(0)));
}

// A user base and its persisted base of class B, freed in order.
template <class B = TNetBaseUTIEssai>
struct TBaseUTIPersistee
{
    // APreparer runs on the new base before it takes its version and product.
    explicit TBaseUTIPersistee(TSecretEssai* ASecret, TypeProduitVelloriaWorks AProduitEcrivain = TypeProduitVelloriaWorks::PVW_MD,
                               const std::function<void(B*)>& APreparer = {})
        : Instanciateur(NewObject<TInstanciateurBaseUTIEssai>(ASecret)), Information(InformationConsoleEssai(AProduitEcrivain))
    {
        DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
        Tables.reset(NewObject<TBaseXiUTI>(GenreBaseUtilisateurs, nullptr, nullptr, uint8_t(0)));
        if (ASecret) {
            SecretInitial = ASecret->NouveauSecret();
            Interroger<IChiffreurBase>(Tables->GetFournisseurChiffreurs())->SetGestionSecret(SecretInitial.Get());
        }
        Base.reset(NewObject<B>(0, Tables.get(), 0, Instanciateur.Get(), Information.Get()));
        if (APreparer) APreparer(Base.get());
        Base->DefinirVersionEtProduit(TypeProduitVelloriaWorks::PVW_MD, 0, 0);
        for (int32_t i = 0; i < Tables->NombreTables(); ++i) {
            TXiClientServeur_* t = Tables->GetTable(i);
            EtatsInitiaux.push_back(t->NouvelEtat());
            t->CopierEtatVers(*EtatsInitiaux.back());
        }
    }
    ~TBaseUTIPersistee()
    {
        Base.reset();
        Tables.reset();
    }
    B* operator->() const { return Base.get(); }

    // Back to the state the constructor left, for a base kept to read one stream after another
    // (what a read leaves: its version's items, conversions, tables, secret and states).
    void Reinitialiser()
    {
        Base->LibererConvertisseurs();
        Base->SetVersionBase(Base->GetVersionEcriture(), false);
        Tables->ViderTables();
        Tables->PreparerChargement();   // the default password-entry policy
        // each table's own counters too (identifiers, numbering)
        for (int32_t i = 0; i < Tables->NombreTables(); ++i) Tables->GetTable(i)->CopierEtatDepuis(*EtatsInitiaux[size_t(i)]);
        Tables->SetChargee(false);
        Base->SortirEtat(EtatsNetBase::Chargee);
        if (SecretInitial)
            Interroger<IChiffreurBase>(Tables->GetFournisseurChiffreurs())->SetGestionSecret(SecretInitial.Get());
    }
    TBaseXiUTI* T() const { return Tables.get(); }

    QByteArray Flux() const
    {
        TBytesStream flux;
        EcrireFluxBaseUTI(Base.get(), &flux);
        return flux.Bytes();
    }
    // The result of the read (errors of articles), raising as the read does.
    RefPtr<IResultat> Lire(const QByteArray& AOctets) const
    {
        TBytesStream flux(AOctets);
        return LireFluxBaseUTI(Base.get(), &flux);
    }

    // The base alone, as from a file: no server states after it.
    RefPtr<IResultat> LireBase(const QByteArray& AOctets) const
    {
        TBytesStream flux(AOctets);
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
        RefPtr<IResultat> r;
        Base->LireBaseDepuisStream(r, f.get(), nullptr, nullptr, 0);
        return r;
    }

    RefPtr<TInstanciateurBaseUTIEssai> Instanciateur;
    RefPtr<IInformationApplication> Information;
    std::unique_ptr<TBaseXiUTI, FreeObjectDeleter> Tables;
    std::unique_ptr<B, FreeObjectDeleter> Base;
    RefPtr<IGestionSecretChiffrementSymetrique> SecretInitial;
    std::vector<std::unique_ptr<TEtatXi>> EtatsInitiaux;
};

// The message of the exception a read raises with the texts of its result, empty when it reads.
template <class B>
QString EchecLecture(const B& ABase, const QByteArray& AOctets, RefPtr<IResultat>* AResultat = nullptr, bool AAvecEtats = true);

// The texts of a result and of all its sub-results.
inline QStringList TextesResultat(IResultat* AResultat)
{
    QStringList l;
    if (!AResultat) return l;
    l << AResultat->GetMessage();
    for (const RefPtr<IResultat>& r : AResultat->GetTousSousResultats()) l << r->GetMessage();
    return l;
}

template <class B>
QString EchecLecture(const B& ABase, const QByteArray& AOctets, RefPtr<IResultat>* AResultat, bool AAvecEtats)
{
    try {
        const RefPtr<IResultat> r = AAvecEtats ? ABase.Lire(AOctets) : ABase.LireBase(AOctets);
        if (AResultat) *AResultat = r;
    } catch (EExceptionNet& E) {
        return (QStringList{E.Message()} + TextesResultat(E.GetResultat().Get())).join(QStringLiteral(" | "));
    } catch (const std::exception& E) {
        return TexteException(E);
    }
    return {};
}

// What a read left in a base, line by line: the version, the password policy's length, then every
// article of every table, field by field (a stream written back would differ by its ciphers'
// random starts).
inline QStringList EmpreinteBase(TNetBaseUTI* ABase, TBaseXiUTI* ATables)
{
    QStringList e;
    QStringList version;
    for (uint32_t n : ABase->GetVersionBase().Numeros) version << QString::number(n);
    e << version.join(QLatin1Char('.'))
      << QString::number(ATables->ParametresSaisieMotsDePasse()->GetTailleMinMotDePasse());
    for (int32_t i = 0; i < ATables->NombreTables(); ++i) {
        TXiClientServeur_* table = ATables->GetTable(i);
        e << table->ClassName() + QLatin1Char(' ') + QString::number(table->NbArticles());
        const TInfosChamps* champs = table->GetInfosChamps();
        for (const uint32_t n : table->GetNumerosArticles())
            e << QString::number(n) + QLatin1Char(':') + champs->StrContenuSimple(table->ValeursDe(n), 0).join(QLatin1Char(';'));
    }
    return e;
}

// Whether a print agrees with a new base's, leaving out the fields that two new bases filled
// differently (salts and keys drawn at random).
inline bool EmpreintesConcordent(const QStringList& A, const QStringList& ANeuve, const QStringList& ANeuve2)
{
    if (ANeuve.size() != ANeuve2.size()) return true;   // nothing to compare against
    if (A.size() != ANeuve.size()) return false;
    for (qsizetype i = 0; i < A.size(); ++i) {
        if (A[i] == ANeuve[i]) continue;
        const QStringList a = A[i].split(QLatin1Char(';')), n = ANeuve[i].split(QLatin1Char(';')),
                          n2 = ANeuve2[i].split(QLatin1Char(';'));
        if (a.size() != n.size() || n.size() != n2.size()) return false;
        for (qsizetype k = 0; k < a.size(); ++k)
            if (a[k] != n[k] && n[k] == n2[k]) return false;
    }
    return true;
}

// A writer of files of version V, with the policy item from 8.0.7 on and the policy of that
// version's layout before.
inline std::unique_ptr<TBaseUTIPersistee<TNetBaseEcrivainEssai>> EcrivainDeVersion(
    TSecretEssai* ASecret, const TypeVersion& V, TypeProduitVelloriaWorks AProduit = TypeProduitVelloriaWorks::PVW_MD)
{
    return std::make_unique<TBaseUTIPersistee<TNetBaseEcrivainEssai>>(ASecret, AProduit, [V](TNetBaseEcrivainEssai* B) {
        B->VersionEcrite = V;
        B->AvecPolitique = !(V < TypeVersion{8, 0, 7});
        B->SetVersionBase(V, false);
    });
}
