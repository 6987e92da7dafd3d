// The base secret through a server process: the test server publishes a stand-in of the
// asymmetric-secret service; the console's client carries every operation of the secret's holder
// to it, so a base stream's secret is opened, renewed and rewritten only with the server's help.
#include "communication/GestionChiffrementAsymSecretChiffrementSymetriqueClient.h"
#include "communication/Interlocuteur.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "security/ChiffrementBase.h"
#include "security/ChiffreurAESSerialisable.h"
#include "security/ConstantesSecurite.h"
#include "security/FabriqueChiffreurs.h"
#include "testing/CheminsEssai.h"
#include "testing/MessageException.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TServeurSecret : public TProcessusEssai
{
public:
    TServeurSecret(const QString& ADossier, const QString& ANom, const QString& ACertificat)
        : TProcessusEssai(CheminEssai(SERVEUR_SECRET_ESSAI), {ADossier, ANom, ACertificat})
    {
    }
};

QByteArray FluxBase(const QByteArray& AAvant, const QByteArray& ABloc, const QByteArray& AApres)
{
    const int32_t n = int32_t(ABloc.size());
    return AAvant + ConstantesSecurite::CanaryChiffrement.ToBytes() + QByteArray(reinterpret_cast<const char*>(&n), 4)
           + ABloc + AApres;
}

struct SecretDeuxProcessus : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(Dossier.isValid());
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
        DeclarerClassesSecurite();
        Serveur = std::make_unique<TServeurSecret>(Dossier.path(), Nom, QStringLiteral("serveur"));
        ASSERT_TRUE(Serveur->Pret);
        Console = std::make_unique<TPosteCanalEssai>(false, Nom, 1024);
        Console->Interlocuteur->Activer(true);
        const RefPtr<IServiceEssaiCanal> distant = Console->ServiceDistant();
        ASSERT_TRUE(distant);
        // the secret's operations go under the session key, as after a login
        const QByteArray cle = QByteArrayLiteral("clé de session");
        distant->Authentifier(cle);
        DefinirCleSessionCanal(Console->ImageServeur().Get(), cle);
        Client = NewObject<TGestionChiffrementAsymSecretChiffrementSymetriqueClient>(
            RefPtr<IFournisseurInterlocuteur>(NewObject<TFournisseurInterlocuteur>(Console->Interlocuteur.Get())).Get(),
            MasqueAttributsSecretChiffrement);
    }
    void TearDown() override
    {
        Client = nullptr;
        if (Console) {
            if (const RefPtr<IInterlocuteur> image = Console->ImageServeur()) image->DesabonnerProxies(nullptr);
            Console.reset();
        }
        Serveur.reset();
        DefinirDossierSocketsLocaux(QString());
    }

    RefPtr<TGestionSecretChiffrementSymetrique> Ouvrir(const QByteArray& ABloc)
    {
        return RefPtr<TGestionSecretChiffrementSymetrique>(NewObject<TGestionSecretChiffrementSymetrique>(
            Client.Get(), ABloc, TypeStrategieCertificatChiffrement::SCC_CertificatConfigure, nullptr));
    }

    QTemporaryDir Dossier;
    const QString Nom = QStringLiteral("EssaiSecret");
    std::unique_ptr<TServeurSecret> Serveur;
    std::unique_ptr<TPosteCanalEssai> Console;
    RefPtr<TGestionChiffrementAsymSecretChiffrementSymetriqueClient> Client;
};

} // namespace

TEST_F(SecretDeuxProcessus, ABaseStreamsSecretIsOpenedRenewedAndRewrittenThroughTheServer)
{
    const RefPtr<TGestionSecretChiffrementSymetrique> nouveau(NewObject<TGestionSecretChiffrementSymetrique>(
        Client.Get(), TypeStrategieCertificatChiffrement::SCC_CertificatConfigure));
    const QByteArray donnee = nouveau->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Sensible)->Chiffrer("1234Secret");
    const QByteArray bloc = nouveau->EnregistrerSecret(0, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0);
    const QByteArray avant(2000, 'a'), apres("fin de base");
    TBytesStream flux(FluxBase(avant, bloc, apres));

    // located and opened: the server deciphers the client block
    const int64_t position = TGestionSecretChiffrementSymetrique::ChercherCanary(flux);
    ASSERT_EQ(position, avant.size() + 16);
    const auto ouvert = Ouvrir(bloc);
    EXPECT_EQ(ouvert->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Sensible)->Dechiffrer(donnee), "1234Secret");
    EXPECT_FALSE(ouvert->NecessiteRechiffrement(TypeStrategieCertificatChiffrement::SCC_CertificatConfigure));
    QByteArray client, support, bourrage;
    TypeEmpreinteSha1 certificat;
    ouvert->GetBlocs(client, support, bourrage, certificat);
    TypeEmpreinteSha1 attendu;
    CalculerEmpreinteTexte(PseudoHandlesBCrypt::Sha1, QStringLiteral("serveur"), attendu.Valeur.data(), 20);
    EXPECT_EQ(certificat.Valeur, attendu.Valeur);

    // renewed in place with a support copy until a date
    EXPECT_TRUE(ouvert->MettreAJourSecretDansFlux(flux, TypeStrategieCertificatChiffrement::SCC_CertificatConfigure, 47000, false));
    const QByteArray renouvele = flux.Bytes().mid(position + 4, TailleBlocSecret);
    EXPECT_NE(renouvele, bloc);
    EXPECT_EQ(renouvele.at(4), 1);

    // rewritten into another stream, then opened again by the server
    TMemoryStream copie;
    ouvert->RecrireSecretDansFlux(flux, copie, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0);
    EXPECT_EQ(copie.GetSize(), flux.GetSize());
    EXPECT_TRUE(copie.Bytes().endsWith(apres));
    const auto relu = Ouvrir(copie.Bytes().mid(position + 4, TailleBlocSecret));
    EXPECT_EQ(relu->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Sensible)->Dechiffrer(donnee), "1234Secret");
    EXPECT_TRUE(Console->Erreurs.isEmpty()) << Console->Erreurs.join('\n').toStdString();
}

TEST_F(SecretDeuxProcessus, APendingChangeConvertsStoredStrings)
{
    const auto& k = ConstantesSecurite::CleBaseAncienne;
    const auto& v = ConstantesSecurite::VecteurBaseAncienne;
    const RefPtr<IChiffreur> ancien = CreerChiffreurAESCBC(QByteArray(reinterpret_cast<const char*>(k.data()), 16),
                                                           QByteArray(reinterpret_cast<const char*>(v.data()), 16));
    const RefPtr<TGestionSecretChiffrementSymetrique> secret(NewObject<TGestionSecretChiffrementSymetrique>(Client.Get()));
    const RefPtr<TChiffreurBase> base(NewObject<TChiffreurBase>());
    base->SetGestionSecret(secret.Get());
    ASSERT_TRUE(base->ChangementDeSecretEnAttente());
    const TypeChaineChiffree c = TypeNetChaineChiffree{ancien->Chiffrer("1234Dupont")}.EnChaineChiffree(base.Get());
    EXPECT_EQ(secret->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Normale)->Dechiffrer(c.FValeurChiffree), "1234Dupont");
    // the new secret's block opens on the server to the same ciphers
    const auto relu = Ouvrir(secret->EnregistrerSecret(0, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0));
    EXPECT_EQ(relu->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Normale)->Dechiffrer(c.FValeurChiffree), "1234Dupont");
}

TEST_F(SecretDeuxProcessus, WithoutTheServiceTheCallerHearsWhy)
{
    // the console's own interlocutor serves its mask but publishes no such service
    const RefPtr<TGestionChiffrementAsymSecretChiffrementSymetriqueClient> local(
        NewObject<TGestionChiffrementAsymSecretChiffrementSymetriqueClient>(
            RefPtr<IFournisseurInterlocuteur>(NewObject<TFournisseurInterlocuteur>(Console->Interlocuteur.Get())).Get(), 1024));
    TypeEmpreinteSha1 e;
    EXPECT_EQ(MessageDe([&] { local->StrategieNecessiteRechiffrement(e, TypeStrategieCertificatChiffrement::SCC_CertificatActuel); }),
              "EProxyNonRecense_GraveNePasIgnorer: Service non recensé {B7D04E6A-2C39-4F85-A1E2-5F9C8D3B6A07}");
    const RefPtr<TGestionChiffrementAsymSecretChiffrementSymetriqueClient> aucun(
        NewObject<TGestionChiffrementAsymSecretChiffrementSymetriqueClient>(
            RefPtr<IFournisseurInterlocuteur>(NewObject<TFournisseurInterlocuteur>(Console->Interlocuteur.Get())).Get(), 1 << 20));
    EXPECT_EQ(MessageDe([&] { aucun->StrategieNecessiteRechiffrement(e, TypeStrategieCertificatChiffrement::SCC_CertificatActuel); }),
              "Exception: Interlocuteur non trouvé.");
}
