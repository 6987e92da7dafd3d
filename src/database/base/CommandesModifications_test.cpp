// Persisted items, modification commands under their tags, and the replay of received flows.
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "communication/Interlocuteur.h"
#include "database/base/BaseXiEssai_testsupport.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

#define VW_SERVICE_INotifBaseEssai(METHODE) METHODE(void, Signaler, (int32_t, AValeur))
VW_SERVICE_INVOCABLE(INotifBaseEssai, "{8F41C2D7-5B3E-4A96-B0D8-2E7C9A16F453}", VW_SERVICE_INotifBaseEssai)

namespace {

class TAbonneNotifBaseEssai : public TAvecInterfaces<TObjetInterfacable, INotifBaseEssai>
{
    VW_CLASS(TAbonneNotifBaseEssai, TObjetInterfacable)
public:
    TAbonneNotifBaseEssai() : inherited(true) {}
    void Signaler(int32_t AValeur) override { Recues << AValeur; }
    QList<int32_t> Recues;
};

class TAbonneFluxEssai : public TAvecInterfaces<TObjetInterfacable, IAbonneExecutionCommandesSurClient>
{
    VW_CLASS(TAbonneFluxEssai, TObjetInterfacable)
public:
    explicit TAbonneFluxEssai(QStringList* AJournal) : inherited(true), FJournal(AJournal) {}
    void SurAvantExecutionCommandes(bool AEstEmetteur) override { FJournal->append(AEstEmetteur ? "avant emetteur" : "avant"); }
    void SurApresExecutionCommandes(bool AEstEmetteur) override { FJournal->append(AEstEmetteur ? "apres emetteur" : "apres"); }

private:
    QStringList* FJournal;
};

// A command whose content cannot be written.
class TCommandeEnEchecEssai : public TCommandeModification
{
    VW_OBJET_SERIALISABLE(TCommandeEnEchecEssai, TCommandeModification)
public:
    using TCommandeModification::TCommandeModification;
    static RefPtr<IMetaInfo> GetMetaInfo()
    {
        return TSingletonMetaInfo::GetMetaInfo(TGUID::Parse("{2D7A5E90-C4B1-4F38-9A6E-0B3C81D7F5A2}"), QStringLiteral("TE"));
    }
    void EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override
    {
        TCommandeModification::EcrireContenu(AFormateur, AContexte);
        throw Exception(QStringLiteral("contenu refusé"));
    }
};

// Two items known by name, a reader-writer over them, and the base's event manager.
struct TJournalCommandesEssai
{
    QStringList Journal;
    std::unique_ptr<TNetDonneeEssai, FreeObjectDeleter> Params{NewObject<TNetDonneeEssai>(QStringLiteral("PARAMS"), &Journal)};
    std::unique_ptr<TNetDonneeEssai, FreeObjectDeleter> Notifs{NewObject<TNetDonneeEssai>(QStringLiteral("NOTIFS"), &Journal)};
    RefPtr<TContexteSerialisation> Contexte{NewObject<TContexteSerialisation>()};
    TBaseTransactionnelleEssai Base;
    std::unique_ptr<TLectureEcritureCommandesModifications, FreeObjectDeleter> Lecteur{
        NewObject<TLectureEcritureCommandesModifications>(Contexte.Get(), Base.Base.get())};
    TGestionnaireInvocateursMultiples* Evenements = Base.Fournisseur->GetGestionnaireInvocateurs();

    TJournalCommandesEssai()
    {
        Contexte->SetObjet(QStringLiteral("PARAMS"), Params.get());
        Contexte->SetObjet(QStringLiteral("NOTIFS"), Notifs.get());
    }

    QByteArray MP(int32_t ANumero, QList<RefPtr<ICustomParametre>> AParametres = {})
    {
        TCommandeModificationParametreBase c(Params.get(), QStringLiteral("TParametresEssai"), ANumero, AParametres);
        return Lecteur->SerialiserCommande(&c).Flux;
    }
    QByteArray NO(const QList<TGUID>& ADestinataires, int32_t AValeur, int32_t AIndice = 3)
    {
        TCommandeNotification c(Notifs.get());
        c.FGuidService = INotifBaseEssai::IID;
        c.FIndiceMethode = AIndice;
        c.FParametres = QByteArray(reinterpret_cast<const char*>(&AValeur), 4);
        c.FAutorisations = TCommandeNotification::AutorisationNotificationCS;
        c.FDestinataires = ADestinataires;
        return Lecteur->SerialiserCommande(&c).Flux;
    }
    TCommandeModification* Relire(const QByteArray& AFlux)
    {
        std::unique_ptr<TBytesStream, FreeObjectDeleter> s(NewObject<TBytesStream>(AFlux));
        std::unique_ptr<TFormateurFluxCommandes, FreeObjectDeleter> f(NewObject<TFormateurFluxCommandes>(s.get()));
        f->SetContexteSerialisation(Contexte.Get());
        if (!f->CommandeSuivante()) return nullptr;
        return f->LireCommande();
    }
};

QString ErreurCommandesDe(const std::function<void()>& AAppel)
{
    try {
        AAppel();
    } catch (const Exception& E) {
        return QString::fromLatin1(E.ClassName()) + ": " + E.Message();
    }
    return QStringLiteral("(rien)");
}

} // namespace

TEST(CustomNetDonnee, FourFailingStepsRaiseOnceWithFourChildren)
{
    QStringList journal;
    std::unique_ptr<TNetDonneeEssai, FreeObjectDeleter> d(NewObject<TNetDonneeEssai>(QStringLiteral("TABLE"), &journal));
    d->Echouer = true;
    d->LeverDansApres = true;
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>());
    try {
        d->Serialiser(f.get(), TFSTout::Classe());
        FAIL();
    } catch (const EExceptionSerializationNetDonnee& E) {
        const RefPtr<IResultat> r = const_cast<EExceptionSerializationNetDonnee&>(E).GetResultat();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->GetMessage(), "Erreur de sérialisation NetDonnee TABLE");
        EXPECT_EQ(MessagesResultat(r.Get()), QStringList({"Erreur de sérialisation NetDonnee TABLE", "AvantSerialisation",
                                                           "EcrireEntete", "EcrireDonnee", "ApresSerialisation levée"}));
    }
    try {
        d->Deserialiser(f.get(), TFSTout::Classe());
        FAIL();
    } catch (const EExceptionDeserializationNetDonnee& E) {
        EXPECT_EQ(const_cast<EExceptionDeserializationNetDonnee&>(E).GetResultat()->GetNbSousResultats(), 2);
    }
    // partial send: one call per change of value
    d->SetEnvoiPartiel(true);
    d->SetEnvoiPartiel(true);
    EXPECT_TRUE(d->GetEnvoiPartiel());
    EXPECT_EQ(d->DebutsEnvoiPartiel, 1);
}

TEST(CommandeModification, ParameterCommandsTravelUnderTheirTagAndRoundTrip)
{
    TJournalCommandesEssai j;
    // no parameter: the count 0, an empty dictionary back
    const QByteArray vide = j.MP(2);
    EXPECT_TRUE(vide.contains(QByteArray("\x02\x00\x00\x00MP", 6)));
    EXPECT_FALSE(vide.contains("TCommandeModificationParametreBase"));
    std::unique_ptr<TCommandeModification, FreeObjectDeleter> c(j.Relire(vide));
    auto* mp = dynamic_cast<TCommandeModificationParametreBase*>(c.get());
    ASSERT_TRUE(mp);
    EXPECT_EQ(mp->Cible(), j.Params.get());
    EXPECT_EQ(mp->FNomParametres, "TParametresEssai");
    EXPECT_EQ(mp->FNumero, 2);
    EXPECT_EQ(mp->FParametres.Count(), 0);

    c.reset(j.Relire(j.MP(0, {RefPtr<ICustomParametre>(CreerParametreInteger(12, QStringLiteral("ATaille")).Get()),
                              RefPtr<ICustomParametre>(CreerParametreBooleen(true, QStringLiteral("AActif")).Get())})));
    mp = dynamic_cast<TCommandeModificationParametreBase*>(c.get());
    ASSERT_TRUE(mp);
    EXPECT_EQ(mp->FParametres.GetInteger(QStringLiteral("ATaille")), 12);
    EXPECT_TRUE(mp->FParametres.GetBooleen(QStringLiteral("AActif")));
    EXPECT_EQ(mp->FParametres.GetParametre(QStringLiteral("ATaille"))->GetNom(), "ATaille");
    EXPECT_EQ(mp->Actions(), TypeActionsCommandeSerialisee({TypeActionCommandeSerialisee::ACS_EcritureDansFichier,
                                                             TypeActionCommandeSerialisee::ACS_DiffusionClient}));
}

TEST(CommandeModification, AJournalWritesEveryCommandAsAFreshWriterWould)
{
    // A journal keeps what it learnt of the classes it wrote; a run that changes class, nests
    // parameter objects or fails half-way must still give each command the bytes a new writer gives.
    TJournalCommandesEssai j;
    const auto seul = [&j](TCommandeModification* ACommande) {
        std::unique_ptr<TBytesStream, FreeObjectDeleter> s(NewObject<TBytesStream>());
        std::unique_ptr<TFormateurFluxCommandes, FreeObjectDeleter> f(NewObject<TFormateurFluxCommandes>(s.get()));
        f->SetContexteSerialisation(j.Contexte.Get());
        f->EcrireCommande(ACommande);
        return s->Bytes();
    };
    const auto parametres = [](int32_t AValeur) {
        return QList<RefPtr<ICustomParametre>>{RefPtr<ICustomParametre>(CreerParametreInteger(AValeur, QStringLiteral("ATaille")).Get()),
                                               RefPtr<ICustomParametre>(CreerParametreBooleen(true, QStringLiteral("AActif")).Get())};
    };
    struct Cas
    {
        const char* Nom;
        std::function<TCommandeModification*()> Creer;
    };
    const auto mp = [&](int32_t ANumero, QList<RefPtr<ICustomParametre>> AParametres) {
        return NewObject<TCommandeModificationParametreBase>(j.Params.get(), QStringLiteral("TParametresEssai"), ANumero, AParametres);
    };
    const auto no = [&](int32_t AIndice) {
        auto* c = NewObject<TCommandeNotification>(j.Notifs.get());
        c->FGuidService = INotifBaseEssai::IID;
        c->FIndiceMethode = AIndice;
        c->FDestinataires = {TGUID::Parse("{0C1D2E3F-4A5B-4C6D-8E7F-901A2B3C4D5E}")};
        return c;
    };
    const Cas cas[] = {
        {"MP sans paramètre", [&] { return mp(1, {}); }},
        {"MP encore", [&] { return mp(2, {}); }},
        {"NO après MP", [&] { return no(3); }},
        {"MP avec paramètres", [&] { return mp(3, parametres(7)); }},
        {"MP après ses propres paramètres", [&] { return mp(4, parametres(8)); }},
        {"NO après des paramètres", [&] { return no(4); }},
        {"NO encore", [&] { return no(5); }},
        {"en échec", [&] { return NewObject<TCommandeEnEchecEssai>(j.Params.get(), TypeActionsCommandeSerialisee()); }},
        {"MP après un échec", [&] { return mp(5, {}); }},
        {"NO en dernier", [&] { return no(6); }},
    };
    for (const Cas& c : cas) {
        const std::unique_ptr<TCommandeModification, FreeObjectDeleter> commande(c.Creer());
        if (dynamic_cast<TCommandeEnEchecEssai*>(commande.get())) {
            EXPECT_ANY_THROW(j.Lecteur->SerialiserCommande(commande.get())) << c.Nom;
            continue;
        }
        const QByteArray attendu = seul(commande.get());
        EXPECT_EQ(j.Lecteur->SerialiserCommande(commande.get()).Flux.toHex(), attendu.toHex()) << c.Nom;
        const std::unique_ptr<TCommandeModification, FreeObjectDeleter> relue(j.Relire(attendu));
        ASSERT_TRUE(relue) << c.Nom;
        EXPECT_EQ(relue->ClassType(), commande->ClassType()) << c.Nom;
    }
}

TEST(CommandeModification, CommandsHandedOutKeepTheirBytesWhileTheJournalWritesOn)
{
    // The journal hands out its commands as views on a block it goes on writing: a command kept
    // (or changed by its holder) must keep its bytes while others are written after it, dropped,
    // written again over the room they left, and while the block fills up and is replaced.
    TJournalCommandesEssai j;
    const auto parametres = [](int32_t ANombre) {
        QList<RefPtr<ICustomParametre>> p;
        for (int32_t i = 0; i < ANombre; ++i)
            p.append(RefPtr<ICustomParametre>(CreerParametreInteger(i, QStringLiteral("P%1").arg(i)).Get()));
        return p;
    };
    // the bytes each command must have, from a journal that writes nothing else
    TJournalCommandesEssai seul;
    QList<QByteArray> gardees;
    QList<QByteArray> attendues;
    for (int32_t n = 0; n < 400; ++n) {
        const int32_t nombre = n % 7 == 0 ? 300 : n % 5;   // now and then a command of several kB
        const QByteArray attendu = seul.MP(n, parametres(nombre));
        QByteArray c = j.MP(n, parametres(nombre));
        ASSERT_EQ(c, attendu) << n;
        if (n % 3 == 0) continue;   // dropped at once: its room is written again
        if (n % 11 == 0) c.append("modifiee");   // its holder's own copy
        gardees.append(c);
        attendues.append(n % 11 == 0 ? attendu + "modifiee" : attendu);
        if (n % 50 == 49) {   // a transaction ends: all of them go, the block is free again
            for (qsizetype i = 0; i < gardees.size(); ++i) ASSERT_EQ(gardees[i], attendues[i]) << n << " " << i;
            gardees.clear();
            attendues.clear();
        }
    }
    for (qsizetype i = 0; i < gardees.size(); ++i) EXPECT_EQ(gardees[i], attendues[i]) << i;
}

TEST(CommandeModification, ALargeTransactionsCommandsLieInARowOnceItsBlockIsFreeAgain)
{
    // An array call journals megabytes of commands in one transaction: the block grows with the
    // first ones of that size, and once they have been let go the next ones are written in a row,
    // so that the file and the consoles take their bytes as they lie instead of a gathered copy.
    TJournalCommandesEssai j;
    QList<RefPtr<ICustomParametre>> p;
    for (int32_t i = 0; i < 200; ++i) p.append(RefPtr<ICustomParametre>(CreerParametreInteger(i, QStringLiteral("P%1").arg(i)).Get()));
    const TypeActionsCommandeSerialisee deux{TypeActionCommandeSerialisee::ACS_EcritureDansFichier,
                                             TypeActionCommandeSerialisee::ACS_DiffusionClient};
    QByteArray attendu;
    for (int32_t transaction = 0; transaction < 4; ++transaction) {
        QList<TypeCommandeSerialisee> commandes;
        QByteArray suite;
        for (int32_t n = 0; n < 1200; ++n) {
            commandes.append({j.MP(n, p), deux});
            suite += commandes.last().Flux;
        }
        ASSERT_GT(suite.size(), 2 * 1024 * 1024);
        if (transaction == 0) attendu = suite;
        EXPECT_EQ(suite, attendu) << transaction;
        const QByteArray octets = OctetsCommandes(commandes, TypeActionCommandeSerialisee::ACS_DiffusionClient);
        EXPECT_EQ(octets, attendu) << transaction;
        if (transaction >= 2) EXPECT_EQ(octets.constData(), commandes.first().Flux.constData()) << transaction;
    }
}

TEST(CommandeModification, CommandBytesGatheredByActionAreSharedOnlyWhenTheyLieInARow)
{
    TJournalCommandesEssai j;
    const QByteArray a = j.MP(1);
    const QByteArray b = j.MP(2);
    const QByteArray c = j.MP(3);
    const QByteArray brut = QByteArray::fromRawData(a.constData(), a.size());
    using A = TypeActionCommandeSerialisee;
    const TypeActionsCommandeSerialisee fichier{A::ACS_EcritureDansFichier};
    const TypeActionsCommandeSerialisee client{A::ACS_DiffusionClient};
    const TypeActionsCommandeSerialisee deux{A::ACS_EcritureDansFichier, A::ACS_DiffusionClient};
    struct Cas
    {
        const char* Nom;
        QList<TypeCommandeSerialisee> Commandes;
        QByteArray Attendu;
        bool Partage;   // a view on the first command's bytes
    };
    const Cas cas[] = {
        {"aucune", {}, {}, false},
        {"une seule", {{b, deux}}, b, true},
        {"à la suite", {{a, deux}, {b, deux}, {c, deux}}, a + b + c, true},
        {"celle d'une autre action est sautée", {{a, deux}, {b, client}, {c, deux}}, a + c, false},
        {"celle d'une autre action en dernier", {{a, deux}, {b, fichier}, {c, client}}, a + b, true},
        {"dans un autre ordre", {{b, deux}, {a, deux}}, b + a, false},
        {"deux fois la même", {{a, deux}, {a, deux}}, a + a, false},
        {"une vide entre deux", {{a, deux}, {QByteArray(), deux}, {b, deux}}, a + b, true},
        {"une copie à part", {{a, deux}, {QByteArray(b.constData(), b.size()), deux}}, a + b, false},
        {"sans bloc, même à la suite", {{brut, deux}, {b, deux}}, a + b, false},
        {"aucune de l'action", {{a, client}}, {}, false},
    };
    for (const Cas& k : cas) {
        const QByteArray octets = OctetsCommandes(k.Commandes, A::ACS_EcritureDansFichier);
        EXPECT_EQ(octets, k.Attendu) << k.Nom;
        EXPECT_EQ(!octets.isEmpty() && octets.constData() == k.Commandes.first().Flux.constData(), k.Partage) << k.Nom;
    }
    // a view handed on keeps its bytes when a command of it is changed by its holder
    QByteArray b2 = b;
    const QByteArray vue = OctetsCommandes({{a, deux}, {b2, deux}}, A::ACS_DiffusionClient);
    b2[0] = 'X';
    EXPECT_EQ(vue, a + b);
}

TEST(CommandeModification, WritersOnSeveralThreadsWhileTheRegistryGrows)
{
    // Each thread writes with formatters of its own while another declares names in the
    // registry: a writer consults the registry under its lock only, and keeps what it learnt of
    // its classes to itself (a thread sanitizer build sees any other sharing).
    constexpr int32_t NombreFils = 3;
    constexpr int32_t Tours = 300;
    struct TFil
    {
        QStringList Journal;
        std::unique_ptr<TNetDonneeEssai, FreeObjectDeleter> Cible;
        RefPtr<TContexteSerialisation> Contexte{NewObject<TContexteSerialisation>()};
        QByteArray Attendu;
        int32_t Ecarts = 0;
    };
    const auto ecrire = [](TFil& AFil, int32_t ANumero) {
        const QList<RefPtr<ICustomParametre>> p{RefPtr<ICustomParametre>(CreerParametreInteger(ANumero, QStringLiteral("ATaille")).Get()),
                                                RefPtr<ICustomParametre>(CreerParametreBooleen(true, QStringLiteral("AActif")).Get())};
        TCommandeModificationParametreBase c(AFil.Cible.get(), QStringLiteral("TParametresEssai"), ANumero, p);
        std::unique_ptr<TBytesStream, FreeObjectDeleter> s(NewObject<TBytesStream>());
        std::unique_ptr<TFormateurFluxCommandes, FreeObjectDeleter> f(NewObject<TFormateurFluxCommandes>(s.get()));
        f->SetContexteSerialisation(AFil.Contexte.Get());
        QByteArray octets;
        for (int32_t i = 0; i < 3; ++i) {   // the same formatter again: its kept class bytes
            s->Reinitialiser();
            f->EcrireCommande(&c);
            if (i > 0 && s->Bytes() != octets) return QByteArray();
            octets = s->Bytes();
        }
        return octets;
    };
    TFil fils[NombreFils];
    for (int32_t n = 0; n < NombreFils; ++n) {
        fils[n].Cible.reset(NewObject<TNetDonneeEssai>(QStringLiteral("CIBLE%1").arg(n), &fils[n].Journal));
        fils[n].Attendu = ecrire(fils[n], n);
        ASSERT_FALSE(fils[n].Attendu.isEmpty());
    }
    std::atomic<bool> fin{false};
    std::vector<std::thread> ecrivains;
    for (int32_t n = 0; n < NombreFils; ++n)
        ecrivains.emplace_back([&, n] {
            for (int32_t t = 0; t < Tours; ++t)
                if (ecrire(fils[n], n) != fils[n].Attendu) ++fils[n].Ecarts;
        });
    std::thread declarant([&] {
        for (uint32_t i = 0; !fin.load(); ++i) {
            // the lock is not fair: taken again at once, it would keep the writers waiting for ever
            if (i > 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
            TVerrouMetaInfo verrou;
            const QByteArray guid = QStringLiteral("{5E0F1A2B-0000-4C3D-8E4F-%1}").arg(i, 12, 16, QChar('0')).toLatin1();
            TSingletonMetaInfo::GetMetaInfo(TGUID::Parse(guid.constData()), QStringLiteral("ESSAI_FIL_%1").arg(i));
        }
    });
    for (std::thread& t : ecrivains) t.join();
    fin = true;
    declarant.join();
    for (int32_t n = 0; n < NombreFils; ++n) EXPECT_EQ(fils[n].Ecarts, 0) << n;
}

TEST(CommandeModification, AFailedWritingLeavesNothingBehind)
{
    TJournalCommandesEssai j;
    TCommandeEnEchecEssai echec(j.Params.get(), TypeActionsCommandeSerialisee());
    EXPECT_EQ(ErreurCommandesDe([&] { j.Lecteur->SerialiserCommande(&echec); }), "EExceptionEcritureCommande: contenu refusé");
    // the next command is written alone, from the start of the work stream
    const QByteArray mp = j.MP(1);
    EXPECT_TRUE(mp.startsWith(QByteArray("\x03\x00\x00\x00" "CMD", 7)));
    std::unique_ptr<TCommandeModification, FreeObjectDeleter> c(j.Relire(mp));
    ASSERT_TRUE(c);
}

TEST(CommandeModification, ReadingRefusesWhatIsNotACommandAndLengthsBeyondTheData)
{
    TJournalCommandesEssai j;
    struct Cas
    {
        const char* Nom;
        QByteArray Flux;
    };
    const auto bloc = [](const QByteArray& AContenu) {
        QByteArray b("\x03\x00\x00\x00" "CMD", 7);
        const int32_t n = int32_t(AContenu.size());
        b += QByteArray(reinterpret_cast<const char*>(&n), 4) + AContenu;
        return b;
    };
    const auto chaine = [](const QByteArray& A) {
        const int32_t n = int32_t(A.size());
        return QByteArray(reinterpret_cast<const char*>(&n), 4) + A;
    };
    const auto entier = [](int32_t A) { return QByteArray(reinterpret_cast<const char*>(&A), 4); };
    const QByteArray guid(16, '\x01');
    const Cas cas[] = {
        // a class that is not a command
        {"pas une commande", bloc(chaine("TErreur") + chaine("x"))},
        {"tag inconnu", bloc(chaine("ZZ") + chaine("PARAMS"))},
        {"cible inconnue", bloc(chaine("MP") + chaine("AILLEURS") + chaine("T") + entier(0) + entier(0))},
        {"MP : nombre au-delà des données", bloc(chaine("MP") + chaine("PARAMS") + chaine("T") + entier(0) + entier(0x10000000))},
        {"MP : nombre négatif", bloc(chaine("MP") + chaine("PARAMS") + chaine("T") + entier(0) + entier(-1))},
        {"NO : paramètres au-delà des données", bloc(chaine("NO") + chaine("NOTIFS") + guid + entier(3) + entier(0x7FFFFFFF))},
        {"NO : annexe négative", bloc(chaine("NO") + chaine("NOTIFS") + guid + entier(3) + entier(0) + entier(-5))},
        {"NO : destinataires au-delà des données",
         bloc(chaine("NO") + chaine("NOTIFS") + guid + entier(3) + entier(0) + entier(0) + entier(0x10) + entier(0x1000000))},
        {"taille de bloc fausse", QByteArray("\x03\x00\x00\x00" "CMD", 7) + entier(2) + chaine("MP") + chaine("PARAMS")},
        {"taille de bloc négative", QByteArray("\x03\x00\x00\x00" "CMD", 7) + entier(-4)},
        {"taille de bloc tronquée", QByteArray("\x03\x00\x00\x00" "CMD", 7) + QByteArray("\x05\x00", 2)},
    };
    for (const Cas& c : cas) {
        const QString e = ErreurCommandesDe([&] { std::unique_ptr<TCommandeModification, FreeObjectDeleter> r(j.Relire(c.Flux)); });
        EXPECT_NE(e, "(rien)") << c.Nom;
        // a received flow that cannot be read stops the client copy
        EXPECT_TRUE(ErreurCommandesDe([&] { j.Lecteur->LireCommandes(c.Flux, j.Evenements, false, true); })
                        .startsWith("EExceptionArretClientNecessaire"))
            << c.Nom;
    }
    EXPECT_TRUE(j.Journal.isEmpty());
}

TEST(CommandeNotification, DeliveredOnlyToItsRecipientsFromALiveFlowAndForADeclaredMethod)
{
    TJournalCommandesEssai j;
    const RefPtr<TInterlocuteur> ici(NewObject<TInterlocuteur>(1));
    TGestionnaireInvocateursMultiplesCS* cs = ici->GetGestionnaireInvocateursMultiplesCS();
    const auto proxy = TProxyGeneriqueServiceInvocable::Pour<INotifBaseEssai>();
    cs->AjouterProxy(proxy.Get(), TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
    const RefPtr<TAbonneNotifBaseEssai> abonne(NewObject<TAbonneNotifBaseEssai>());
    cs->GetInvocateur<INotifBaseEssai>()->Abonner(abonne.Get(), false);
    j.Notifs->Interlocuteur = ici.Get();
    const TGUID autre = TGUID::Parse("{00000000-0000-0000-0000-0000000000AA}");
    TCaptureExceptionsIgnorees capture;

    j.Lecteur->LireCommandes(j.NO({ici->GetIdentifiant()}, 1), j.Evenements, false, true);
    j.Lecteur->LireCommandes(j.NO({autre}, 2), j.Evenements, false, true);          // for another only
    j.Lecteur->LireCommandes(j.NO({ici->GetIdentifiant()}, 3), j.Evenements, false, false);   // not live
    j.Lecteur->LireCommandes(j.NO({autre, ici->GetIdentifiant()}, 4, 7), j.Evenements, false, true);   // undeclared
    j.Lecteur->LireCommandes(j.NO({autre, ici->GetIdentifiant()}, 5), j.Evenements, false, true);
    EXPECT_EQ(abonne->Recues, QList<int32_t>({1, 5}));
    EXPECT_EQ(j.Journal, QStringList({"NOTIFS:TCommandeNotification", "NOTIFS:TCommandeNotification",
                                      "NOTIFS:TCommandeNotification", "NOTIFS:TCommandeNotification"}));
    ASSERT_EQ(TCaptureExceptionsIgnorees::Liste().size(), 1);
    EXPECT_TRUE(TCaptureExceptionsIgnorees::Liste()[0].contains("Méthode 7 non déclarée")) << TCaptureExceptionsIgnorees::Liste()[0].toStdString();

    // read outside a flow (a file): never delivered
    std::unique_ptr<TCommandeModification, FreeObjectDeleter> c(j.Relire(j.NO({ici->GetIdentifiant()}, 6)));
    c->Appliquer();
    EXPECT_EQ(abonne->Recues.size(), 2);
    cs->GetInvocateur<INotifBaseEssai>()->DesabonnerTout();
    cs->ViderListeProxies();
    ici->SetConnecte(false);   // its own route holds it
}

TEST(LectureEcritureCommandes, FlowsReceivedDuringAReplayOrWhileLockedWaitTheirTurn)
{
    TJournalCommandesEssai j;
    QStringList evenements;
    const RefPtr<TAbonneFluxEssai> abonne(NewObject<TAbonneFluxEssai>(&evenements));
    j.Evenements->GetInvocateur<IAbonneExecutionCommandesSurClient>()->Abonner(abonne.Get(), false);

    // a flow arriving while one is replayed runs right after it, not as the emitter's
    const QByteArray suivant = j.MP(9);
    bool envoye = false;
    j.Params->Reaction = [&](TCommandeModification*) {
        if (!envoye) {
            envoye = true;
            j.Lecteur->LireCommandes(suivant, j.Evenements, true, true);
            EXPECT_EQ(j.Lecteur->NombreFluxEnAttente(), 1);
        }
        return RefPtr<IResultat>();
    };
    j.Lecteur->LireCommandes(j.MP(1) + j.MP(2), j.Evenements, true, true);
    EXPECT_EQ(j.Journal, QStringList({"PARAMS:TCommandeModificationParametreBase:1", "PARAMS:TCommandeModificationParametreBase:2",
                                      "PARAMS:TCommandeModificationParametreBase:9"}));
    EXPECT_EQ(evenements, QStringList({"avant emetteur", "apres emetteur", "avant", "apres"}));
    j.Params->Reaction = nullptr;

    // locked: kept, then replayed at unlock without its notifications
    j.Journal.clear();
    j.Lecteur->VerrouillerMAJ();
    j.Lecteur->LireCommandes(j.MP(3) + j.NO({}, 1) + j.MP(4), j.Evenements, false, true);
    EXPECT_TRUE(j.Journal.isEmpty());
    EXPECT_EQ(j.Lecteur->NombreFluxEnAttente(), 1);
    j.Lecteur->DeverrouillerMAJ(j.Evenements);
    EXPECT_FALSE(j.Lecteur->MajVerrouillee());
    EXPECT_EQ(j.Journal, QStringList({"PARAMS:TCommandeModificationParametreBase:3", "PARAMS:TCommandeModificationParametreBase:4"}));
    j.Evenements->GetInvocateur<IAbonneExecutionCommandesSurClient>()->DesabonnerTout();
}

TEST(LectureEcritureCommandes, AFlowMeetingAnOpenTransactionWaitsWholeAndRunsOnce)
{
    TJournalCommandesEssai j;
    const RefPtr<ITransactionBase> t = j.Base.Base->DebuterTransaction(false);
    j.Lecteur->LireCommandes(j.MP(1) + j.MP(2), j.Evenements, false, true);
    EXPECT_TRUE(j.Journal.isEmpty());
    EXPECT_EQ(j.Lecteur->NombreFluxNonJouesCarTransaction(), 1);
    t->Commit();
    j.Lecteur->LireCommandes(j.MP(3), j.Evenements, false, true);
    EXPECT_EQ(j.Journal, QStringList({"PARAMS:TCommandeModificationParametreBase:1", "PARAMS:TCommandeModificationParametreBase:2",
                                      "PARAMS:TCommandeModificationParametreBase:3"}));
    EXPECT_EQ(j.Lecteur->NombreFluxNonJouesCarTransaction(), 0);

    // a table that finds a transaction of its own half-way: only the rest waits
    j.Journal.clear();
    bool refuser = true;
    j.Params->Reaction = [&](TCommandeModification* C) -> RefPtr<IResultat> {
        if (refuser && static_cast<TCommandeModificationParametreBase*>(C)->FNumero == 5)
            throw EExceptionTraitementCommandeSousTransaction(QStringLiteral("sous transaction"));
        return {};
    };
    j.Lecteur->LireCommandes(j.MP(4) + j.MP(5) + j.MP(6), j.Evenements, false, true);
    EXPECT_EQ(j.Lecteur->NombreFluxNonJouesCarTransaction(), 1);
    refuser = false;
    j.Lecteur->RejouerCommandesEnAttente(j.Evenements);
    EXPECT_EQ(j.Journal, QStringList({"PARAMS:TCommandeModificationParametreBase:4", "PARAMS:TCommandeModificationParametreBase:5",
                                      "PARAMS:TCommandeModificationParametreBase:5", "PARAMS:TCommandeModificationParametreBase:6"}));
}

TEST(LectureEcritureCommandes, ABufferFailingHalfWayIsNotReplayedTwiceAndRefusalsAreTraced)
{
    TJournalCommandesEssai j;
    TCaptureExceptionsIgnorees capture;
    j.Lecteur->VerrouillerMAJ();
    j.Lecteur->LireCommandes(j.MP(1), j.Evenements, false, true);
    j.Lecteur->LireCommandes(QByteArray("\x03\x00\x00\x00" "CMD\x01\x00\x00\x00Z", 12), j.Evenements, false, true);
    j.Lecteur->LireCommandes(j.MP(2), j.Evenements, false, true);
    EXPECT_TRUE(ErreurCommandesDe([&] { j.Lecteur->DeverrouillerMAJ(j.Evenements); }).startsWith("EExceptionArretClientNecessaire"));
    EXPECT_EQ(j.Journal, QStringList({"PARAMS:TCommandeModificationParametreBase:1"}));
    EXPECT_EQ(j.Lecteur->NombreFluxEnAttente(), 1);
    j.Lecteur->RejouerCommandesEnAttente(j.Evenements);
    EXPECT_EQ(j.Journal, QStringList({"PARAMS:TCommandeModificationParametreBase:1", "PARAMS:TCommandeModificationParametreBase:2"}));

    // a command the copy refuses is traced with its item and the result's message
    j.Params->Reaction = [](TCommandeModification*) {
        return RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("Login déjà utilisé")));
    };
    j.Lecteur->LireCommandes(j.MP(7), j.Evenements, false, true);
    ASSERT_EQ(TCaptureExceptionsIgnorees::Liste().size(), 1);
    EXPECT_EQ(TCaptureExceptionsIgnorees::Liste()[0], "Commande refusée sur PARAMS : Login déjà utilisé");
}

TEST(GestionNotificationsCommandes, AFlowSentByTheServerIsALiveFlow)
{
    RefPtr<IInvocateurMultiple<INotifieurCSCommandesModifications>> notifieur;
    {
        TJournalCommandesEssai j;
        TSetupBaseXi::SetInterlocuteur(j.Base.Base.get(), nullptr, j.Evenements);
        auto* recepteur = NewObject<TGestionNotificationsCommandesModifications>(j.Base.Base.get(), j.Lecteur.get());
        EXPECT_EQ(j.Base.Base->GetObjet(TGestionNotificationsCommandesModifications::StaticClass()), recepteur);
        QStringList evenements;
        const RefPtr<TAbonneFluxEssai> abonne(NewObject<TAbonneFluxEssai>(&evenements));
        j.Evenements->GetInvocateur<IAbonneExecutionCommandesSurClient>()->Abonner(abonne.Get(), false);
        notifieur = j.Evenements->GetInvocateur<INotifieurCSCommandesModifications>();
        notifieur->Invoquer()->SurNotificationCommandes(j.MP(1), TGUID::Parse("{00000000-0000-0000-0000-000000000001}"));
        notifieur->Invoquer()->SurNotificationCommandes(QByteArray(), TGUID());
        EXPECT_EQ(j.Journal, QStringList({"PARAMS:TCommandeModificationParametreBase:1"}));
        EXPECT_EQ(evenements, QStringList({"avant", "apres"}));
        EXPECT_EQ(notifieur->NombreAbonnes(), 1);
        j.Evenements->GetInvocateur<IAbonneExecutionCommandesSurClient>()->DesabonnerTout();
    }
    // the base freed it, and it left the invoker first
    EXPECT_EQ(notifieur->NombreAbonnes(), 0);
}
