/*
 * Checks the attempt timing, the re-establishment mode and the discovery reply check without real
 * waiting or a network. The timing tests move the tick by hand through TInfosAvecHorloge, so
 * limits are probed to the millisecond. The mode tests add a subscriber whose journal gives the
 * notices in order and the number of objects the period held at exit. Reponse builds datagrams in
 * the layout ExtraireReponseUdp expects, with optional damage to the marker or the checksum.
 */
#include "sessions/login/MachineAEtats.h"
#include "core/text/MethodesMathematique.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

// The clock closure holds this object's address, so the object must stay in place while Infos may
// read the clock. A copy would share Infos, but changing the copy's Maintenant would not move the
// time.
struct TInfosAvecHorloge
{
    uint64_t Maintenant = 1000000;
    RefPtr<TInformationsMachineAEtats> Infos;

    explicit TInfosAvecHorloge(bool AAvecAbonnes = false) : Infos(NewObject<TInformationsMachineAEtats>(AAvecAbonnes))
    {
        Infos->SetHorloge([this] { return Maintenant; });
    }
    TInformationsMachineAEtats* operator->() const { return Infos.Get(); }
};

// Stores one object in the period at entry and journals the count at exit, which shows whether the
// dictionary is emptied before or after the notice.
class TAbonneRetablissementEssai : public TAvecInterfaces<TObjetInterfacable, IAbonneGestionRetablissementConnexion_>
{
    VW_CLASS(TAbonneRetablissementEssai, TObjetInterfacable)
public:
    TAbonneRetablissementEssai() : inherited(true) {}
    void SurEntreeModeRetablissementConnexion(RefPtr<IInfosRetablissementConnexion> AInfos, int32_t ANbMaxSecondes) override
    {
        Journal << QStringLiteral("entrée %1").arg(ANbMaxSecondes);
        Periode = AInfos;
        // what a subscriber keeps during the period
        Interroger<IPriveeInfosRetablissementConnexion>(AInfos)->GetObjetsParClasse()->EnregistrerObjet(
            TObject::StaticClass(), NewObject<TObject>(), true);
    }
    void SurSortieModeRetablissementConnexion(TypeRaisonSortieModeRetablissementConnexion ARaison,
                                              RefPtr<IInfosRetablissementConnexion> AInfos) override
    {
        Journal << QStringLiteral("sortie %1 %2")
                       .arg(int(ARaison))
                       .arg(Interroger<IPriveeInfosRetablissementConnexion>(AInfos)->GetObjetsParClasse()->Count());
        // Thrown after the journal entry, so the notice is on record even when it fails.
        if (Lever) throw Exception(QStringLiteral("abonné en panne"));
    }
    QStringList Journal;
    RefPtr<IInfosRetablissementConnexion> Periode;
    bool Lever = false;
};

// AEcartCrc is XORed into the checksum, so 0 leaves it right and 1 flips its lowest bit.
// AMarqueur, when given, must point to at least 8 bytes.
QByteArray Reponse(const QByteArray& AContenu, uint32_t AEcartCrc = 0, const char* AMarqueur = nullptr)
{
    QByteArray r(reinterpret_cast<const char*>(AMarqueur ? reinterpret_cast<const uint8_t*>(AMarqueur)
                                                         : ConstantesSessions::MarqueurDecouverte),
                 8);
    const uint32_t crc = TMethodesMathematique::Crc32(AContenu.constData(), int32_t(AContenu.size()), 0xFFFFFFFFu)
                         ^ ConstantesSessions::ConstanteControleDecouverte ^ AEcartCrc;
    // Lowest byte first, the order in which ExtraireReponseUdp puts them together.
    for (int i = 0; i < 4; ++i) r.append(char(crc >> (8 * i)));
    return r + AContenu;
}

} // namespace

TEST(InformationsMachineAEtats, ValeursInitialesEtAttributs)
{
    const RefPtr<TInformationsMachineAEtats> i(NewObject<TInformationsMachineAEtats>(false));
    EXPECT_TRUE(i->GetDrapeau3());
    EXPECT_FALSE(i->GetDrapeau5());
    EXPECT_TRUE(i->GetVersion().EstVide());
    EXPECT_FALSE(i->GetAbonnes());
    EXPECT_FALSE(i->TentativesActives());
    EXPECT_FALSE(i->DoitTenter(0.25, 0, false));
    const RefPtr<TInformationsMachineAEtats> avec(NewObject<TInformationsMachineAEtats>(true));
    EXPECT_TRUE(avec->GetAbonnes());
}

TEST(InformationsMachineAEtats, IntervalleEntreTentatives)
{
    TInfosAvecHorloge i;
    i->SetTentativesActives(true);
    EXPECT_TRUE(i->DoitTenter(0.25, 0, false));   // right after activation
    // Puts the attempt 10 ms after the start, so the cases below show that the interval runs from
    // the attempt and not from the period's start.
    i.Maintenant += 10;
    i->NoterTentative();
    struct Cas { uint64_t ecoule; bool attendu; };
    // 0.25 minutes = 15000 ms after the attempt, strictly
    const Cas cas[] = {{0, false}, {14999, false}, {15000, false}, {15001, true}};
    const uint64_t tentative = i.Maintenant;
    for (const Cas& c : cas) {
        i.Maintenant = tentative + c.ecoule;
        EXPECT_EQ(i->DoitTenter(0.25, 0, false), c.attendu) << c.ecoule;
    }
    // a non-positive interval never answers again in the period
    i.Maintenant += 1000000;
    EXPECT_FALSE(i->DoitTenter(0, 0, false));
    EXPECT_FALSE(i->DoitTenter(-1, 0, false));
    // inactive: no attempt, and NoterTentative records nothing
    i->SetTentativesActives(false);
    EXPECT_FALSE(i->DoitTenter(0.25, 0, false));
    const uint64_t derniere = i->DerniereTentative();
    i.Maintenant += 5;
    i->NoterTentative();
    EXPECT_EQ(i->DerniereTentative(), derniere);
    // an attempt made in the period's first millisecond (a refusal on this machine) counts
    i->SetTentativesActives(true);
    // The clock has not moved since activation, so the last attempt equals the start and only the
    // noted flag tells them apart.
    i->NoterTentative();
    EXPECT_FALSE(i->DoitTenter(0.25, 0, false));
}

TEST(InformationsMachineAEtats, AttenteCroissanteDouble)
{
    TInfosAvecHorloge i;
    i->SetTentativesActives(true);
    const uint64_t debut = i.Maintenant;
    i.Maintenant = debut + 1000;
    i->NoterTentative();
    // each wait is as long as the whole time since the period's start: 1 s, then 2 s, then 4 s
    QList<uint64_t> tentatives;
    // Each due offset is twice the previous one plus 1, as the comparison is strict: 1000 gives
    // 2001, then 4003, 8007 and 16015. The zero interval is not read here, and the zero maximum
    // sets no limit.
    for (int n = 0; n < 4; ++n) {
        uint64_t t = i.Maintenant;
        while (!i->DoitTenter(0, 0, true)) ++t, i.Maintenant = t;
        tentatives << i.Maintenant - debut;
        i->NoterTentative();
    }
    EXPECT_EQ(tentatives, (QList<uint64_t>{2001, 4003, 8007, 16015}));
}

TEST(InformationsMachineAEtats, DureeMaximaleEtModeRetablissement)
{
    TInfosAvecHorloge i(true);
    const RefPtr<TAbonneRetablissementEssai> abonne(NewObject<TAbonneRetablissementEssai>());
    i->GetAbonnes()->Abonner(abonne.Get(), false);

    // The 120 only reaches the subscribers; the limit that ends the mode is the AMaximum given to
    // DoitTenter.
    i->EntrerModeRetablissementConnexion(120);
    const uint64_t debut = i->DebutPeriode();
    EXPECT_TRUE(i->EstEnModeRetablissementConnexion());
    // the mode makes the attempts and the secondary activity active
    EXPECT_TRUE(i->TentativesActives());
    EXPECT_TRUE(i->ActiviteSecondaire());
    // entering twice keeps the first period and its ticks
    i.Maintenant += 500;
    i->EntrerModeRetablissementConnexion(30);
    EXPECT_EQ(i->DebutPeriode(), debut);
    EXPECT_EQ(abonne->Journal, QStringList{"entrée 120"});

    // a maximum of 0 never ends the mode
    i.Maintenant = debut + 100000000;
    // No attempt has been noted since entry, so the answer is yes whatever the interval.
    EXPECT_TRUE(i->DoitTenter(0.25, 0, false));
    EXPECT_TRUE(i->EstEnModeRetablissementConnexion());
    // past the maximum (2 minutes): the mode ends as impossible and no attempt is made
    i.Maintenant = debut + 120000;
    EXPECT_TRUE(i->DoitTenter(0.25, 2, false));
    i.Maintenant = debut + 120001;
    EXPECT_FALSE(i->DoitTenter(0.25, 2, false));
    EXPECT_FALSE(i->EstEnModeRetablissementConnexion());
    // In the exit entry the first 1 is the reason's number and the second counts the object stored
    // at entry, still there while the subscriber is told.
    EXPECT_EQ(abonne->Journal, (QStringList{"entrée 120", "sortie 1 1"}));
    // the period's dictionary was emptied
    EXPECT_EQ(Interroger<IPriveeInfosRetablissementConnexion>(abonne->Periode)->GetObjetsParClasse()->Count(), 0);

    // leaving when off calls nobody
    i->SortirModeRetablissementConnexion(TypeRaisonSortieModeRetablissementConnexion::RSMRC_AbandonUtilisateur);
    EXPECT_EQ(abonne->Journal.size(), 2);
    i->GetAbonnes()->DesabonnerTout();
}

TEST(InformationsMachineAEtats, UnAbonneQuiLeveTermineQuandMemeLaPeriode)
{
    TInfosAvecHorloge i(true);
    const RefPtr<TAbonneRetablissementEssai> abonne(NewObject<TAbonneRetablissementEssai>());
    i->GetAbonnes()->Abonner(abonne.Get(), false);
    i->EntrerModeRetablissementConnexion(60);
    abonne->Lever = true;
    // The exception reaches the caller, yet the two checks after it find the mode off and the
    // dictionary empty.
    EXPECT_EQ(MessageDe([&] { i->SortirModeRetablissementConnexion(TypeRaisonSortieModeRetablissementConnexion::RSMRC_Connecte); }),
              "Exception: abonné en panne");
    EXPECT_FALSE(i->EstEnModeRetablissementConnexion());
    EXPECT_EQ(Interroger<IPriveeInfosRetablissementConnexion>(abonne->Periode)->GetObjetsParClasse()->Count(), 0);
    i->GetAbonnes()->DesabonnerTout();
}

TEST(ReponseDecouverte, Verification)
{
    struct Cas { const char* nom; QByteArray datagramme; QByteArray attendu; };
    const QByteArray contenu("serveur;127.0.0.1;4321");
    // An empty payload gives exactly 12 bytes with a correct marker and checksum, so only the size
    // test can refuse it.
    const QByteArray douze = Reponse(QByteArray()).left(12);
    // In the altered case byte 20 is payload byte 8, the first character after "serveur;". The
    // header stays as built, so only the checksum can tell.
    const Cas cas[] = {
        {"valide", Reponse(contenu), contenu},
        {"un octet", Reponse("x"), "x"},
        {"douze octets", douze, {}},
        {"vide", QByteArray(), {}},
        {"marqueur faux", Reponse(contenu, 0, "XXXXXXXX"), {}},
        {"somme fausse", Reponse(contenu, 1), {}},
        {"contenu altéré", [&] { QByteArray r = Reponse(contenu); r[20] = char(r[20] ^ 0x20); return r; }(), {}},
    };
    for (const Cas& c : cas) EXPECT_EQ(ExtraireReponseUdp(c.datagramme), c.attendu) << c.nom;
}
