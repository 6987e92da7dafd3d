// The login token and the caller's languages beside each call, between this process and a server
// process: the console takes the side-data handlers the server sends with its proxies, gives the
// token handler its own token memory, and every call carries the token's 16 bytes, then the
// count and the LANGIDs of the calling thread. The server runs the call in the token's session
// and under those languages.
#include "network/PointDAttacheTubesNommes.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/ContexteSerialisation.h"
#include "sessions/login/JetonsLogin.h"
#include "sessions/login/LoginDeuxProcessus_testsupport.h"
#include "sessions/login/PreferencesLinguistiques.h"
#include "testing/CheminsEssai.h"
#include "testing/MessageException.h"
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

namespace {

QByteArray BlocAttendu(const TGUID& AJeton, const QList<TLangId>& ALangues)
{
    QByteArray r = AJeton.ToBytes();
    char n[4];
    qToLittleEndian<int32_t>(int32_t(ALangues.size()), n);
    r.append(n, 4);
    for (TLangId l : ALangues) {
        char o[2];
        qToLittleEndian<uint16_t>(l, o);
        r.append(o, 2);
    }
    return r;
}

QByteArray EcrireAnnexes(IGestionDonneesAnnexes* AGestion, uint32_t AAutorisations)
{
    TBytesStream flux;
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    AGestion->EcrireDonneesAnnexes(&f, AAutorisations);
    return flux.Bytes();
}

} // namespace

TEST(LoginDeuxProcessus, JetonEtLanguesCommeDonneesAnnexes)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    DeclarerClassesLoginEssai();
    const QString nom = QStringLiteral("EssaiLogin");
    auto serveur = std::make_unique<TProcessusEssai>(CheminEssai(SERVEUR_LOGIN_ESSAI), QStringList{dossier.path(), nom});
    ASSERT_TRUE(serveur->Pret);
    const QList<TLangId> languesAvant = GetLanguesPropresThread();
    {
        auto console = std::make_unique<TPosteCanalEssai>(false, nom, 1024);
        console->Interlocuteur->Activer(true);
        ASSERT_TRUE(AttendreQue(console->Attente.Get(), [&] { return bool(console->ImageServeur()); }));
        const RefPtr<IInterlocuteur> image = console->ImageServeur();
        const RefPtr<TMemorisationJetonLogin> memoire(NewObject<TMemorisationJetonLogin>());
        image->SetContexteSerialisation(
            RefPtr<IContexteSerialisation>(NewObject<TContexteSerialisationMemorisationJeton>(
                static_cast<IMemorisationJetonLogin*>(memoire.Get()))).Get());
        image->RecupererProxiesDistants(nullptr);
        const RefPtr<IServiceLoginEssai> service = image->GetListeProxies()->GetService<IServiceLoginEssai>();
        ASSERT_TRUE(service);

        // the handlers as the server sent them, the token handler over this console's memory
        const RefPtr<IGestionDonneesAnnexes> annexes = image->GetGestionDonneesAnnexes();
        auto* composee = dynamic_cast<TGestionDonneesAnnexesComposee*>(annexes.Get());
        ASSERT_TRUE(composee);
        ASSERT_EQ(composee->Gestions().size(), 3);
        auto* jetons = dynamic_cast<TGestionDonneesAnnexesJetonsLogin*>(composee->Gestions()[1].Get());
        ASSERT_TRUE(jetons);
        EXPECT_EQ(jetons->Memorisation(), static_cast<IMemorisationJetonLogin*>(memoire.Get()));
        EXPECT_TRUE(jetons->ControleSecurisation());
        EXPECT_TRUE(dynamic_cast<TGestionDonneesAnnexesPreferencesLinguistiques*>(composee->Gestions()[2].Get()));

        // the channel's session key, as a login sets it (the call travels under the connection
        // cipher, which carries no token)
        const QByteArray cle = QByteArrayLiteral("clé de session de l'essai");
        image->GetListeProxies()->GetService<IServiceEssaiCanal>()->Authentifier(cle);
        DefinirCleSessionCanal(image.Get(), cle);

        TGUID jetonVu;
        QString languesVues;
        // without a token: refused before anything is sent
        EXPECT_EQ(MessageDe([&] { service->Observer(jetonVu, languesVues); }),
                  "Exception: L'accès est interdit aux utilisateurs non authentifiés.");
        // nor under a client-server notification, even without a token
        EXPECT_TRUE(EcrireAnnexes(annexes.Get(), 0x10).isEmpty());

        const TGUID jeton = TGUID::Creer();
        memoire->Memoriser(jeton);
        for (const QList<TLangId>& langues : {QList<TLangId>{0x040C}, QList<TLangId>{0x0413, 0x0809}}) {
            DefinirLanguesInterfaceThread(langues);
            const QList<TLangId> envoyees = GetLanguesInterfaceThread();
            const QByteArray recus = service->Observer(jetonVu, languesVues);
            EXPECT_EQ(recus.toHex(), BlocAttendu(jeton, envoyees).toHex());
            // the server ran the call in the token's session, under the caller's languages
            EXPECT_EQ(jetonVu, jeton);
            QStringList attendues;
            for (TLangId l : envoyees) attendues << QString::number(l, 16);
            EXPECT_EQ(languesVues, attendues.join(u','));
        }

        memoire->Oublier();
        EXPECT_THROW(service->Observer(jetonVu, languesVues), Exception);
        image->DesabonnerProxies(nullptr);
    }
    DefinirLanguesInterfaceThread(languesAvant);
    serveur.reset();
    DefinirDossierSocketsLocaux(QString());
}
