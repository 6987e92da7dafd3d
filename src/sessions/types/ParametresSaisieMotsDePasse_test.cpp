#include "core/Exception.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/parametres/Parametres.h"
#include "sessions/types/ParametresSaisieMotsDePasse.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

using OPsm = TypeOptionGenerationMotDePasse;
using MPsm = TypeModeGestionDoubleAuthentification;
using PPsm = TypePolitiqueChangementMotDePassePerime;

// Stands for a locked persisted base, whose changes are recorded as commands: keeps each as
// "number:name=value".
class TPersistanceEspionPsm : public TAvecInterfaces<TObjetInterfacable, IPersistanceParametresBase>
{
    VW_CLASS(TPersistanceEspionPsm, TObjetInterfacable)
public:
    TPersistanceEspionPsm() : inherited(true) {}
    void EnregistrerModification(TParametresBase*, int32_t ANumero, const QList<RefPtr<ICustomParametre>>& AValeurs, int32_t,
                                 bool) override
    {
        for (const RefPtr<ICustomParametre>& p : AValeurs) {
            QString valeur;
            if (const auto i = Interroger<IParametreInteger>(p)) valeur = QString::number(i->GetValeur());
            else if (const auto c = Interroger<IParametreCardinal>(p)) valeur = QStringLiteral("c%1").arg(c->GetValeur());
            else if (const auto b = Interroger<IParametreBooleen>(p)) valeur = b->GetValeur() ? QStringLiteral("vrai") : QStringLiteral("faux");
            Enregistrees << QStringLiteral("%1:%2=%3").arg(ANumero).arg(p->GetNom(), valeur);
        }
    }
    bool PeutModifier() override { return false; }
    int32_t GetGenreBase() override { return 0; }
    QString GetNomFichierBase() override { return {}; }
    bool GetIndicateurBase() override { return false; }

    QStringList Enregistrees;
};

using TGroupePsm = std::unique_ptr<TParametresSaisieMotsDePasse, FreeObjectDeleter>;

TGroupePsm NouveauGroupePsm()
{
    return TGroupePsm(NewObject<TParametresSaisieMotsDePasse>());
}

// The data after the tag, written by AEcrire, read as a file of these versions holds it.
void LirePsm(TParametresSaisieMotsDePasse* AGroupe, const TypeVersion& ABase, const TypeVersion& AEcrivain,
             const std::function<void(TBinaryFormatter&)>& AEcrire)
{
    TBinaryFormatter f;
    AEcrire(f);
    f.GetFlux()->SetPosition(0);
    TNetParametresSaisieMotsDePasse::LireDonnees(&f, AGroupe, ABase, AEcrivain);
}

QString EtatPsm(TParametresSaisieMotsDePasse* G)
{
    return QStringLiteral("%1 o%2 %3j p%4 sms%5 m%6 r%7")
        .arg(G->GetTailleMinMotDePasse())
        .arg(TMethodesOptionsGenerationMotDePasse::EnsembleEnCardinal(G->GetOptionsGenerationMotDePasse()))
        .arg(G->GetDureeMaximumMotDePasse())
        .arg(Ordinal(G->GetPolitiqueChangementMotDePassePerime()))
        .arg(int(G->GetActiverEnvoiCodePINParSMS()))
        .arg(TMethodesModesGestionDoubleAuthentification::EnsembleEnCardinal(G->GetModesDoubleAuthentification()))
        .arg(int(G->GetAutoriserReInitialisationCodePIN()));
}

const QString DefautsPsm = QStringLiteral("10 o11 330j p0 sms0 m14 r1");

} // namespace

TEST(ParametresSaisieMotsDePasse, DefaultsAndTheCurrentForm)
{
    const TGroupePsm g = NouveauGroupePsm();
    EXPECT_EQ(EtatPsm(g.get()), DefautsPsm);

    // the tag, then seven fields; read back by a new base's group
    g->SetTailleMinMotDePasse(14);
    g->SetPolitiqueChangementMotDePassePerime(PPsm::PCMMP_ForcerChangement);
    g->SetActiverEnvoiCodePINParSMS(true);
    g->SetModesDoubleAuthentification({MPsm::MGDA_SaisieCodePIN});
    g->SetAutoriserReInitialisationCodePIN(false);
    TBinaryFormatter f;
    {
        std::unique_ptr<TNetParametresSaisieMotsDePasse, FreeObjectDeleter> net(
            NewObject<TNetParametresSaisieMotsDePasse>(nullptr, g.get()));
        net->Serialiser(&f);
    }
    const QByteArray octets = static_cast<TMemoryStream*>(f.GetFlux())->Bytes();
    EXPECT_EQ(octets.size(), 4 + 3 + 4 * 5 + 2) << "tag, four numbers, two cardinals, two booleans";
    const TGroupePsm lu = NouveauGroupePsm();
    {
        std::unique_ptr<TNetParametresSaisieMotsDePasse, FreeObjectDeleter> net(
            NewObject<TNetParametresSaisieMotsDePasse>(nullptr, lu.get()));
        f.GetFlux()->SetPosition(0);
        net->Deserialiser(&f);
    }
    EXPECT_EQ(EtatPsm(lu.get()), QStringLiteral("14 o11 330j p2 sms1 m8 r0"));

    // a new opening starts again from the defaults, recording nothing
    const RefPtr<TPersistanceEspionPsm> espion(NewObject<TPersistanceEspionPsm>());
    lu->SetPersistance(espion.Get());
    lu->InitialiserValeursParDefaut();
    EXPECT_EQ(EtatPsm(lu.get()), DefautsPsm);
    EXPECT_TRUE(espion->Enregistrees.isEmpty());
    lu->SetPersistance(nullptr);
}

TEST(ParametresSaisieMotsDePasse, OlderLayoutsByBaseVersion)
{
    struct Cas
    {
        const char* Titre;
        TypeVersion Base, Ecrivain;
        std::function<void(TBinaryFormatter&)> Ecrire;
        const char* Attendu;
    };
    const Cas cas[] = {
        {"6.0.0: length and options only", {6, 0, 0, 12}, {6, 0, 0},
         [](TBinaryFormatter& f) { f.EcrireInteger(12); f.EcrireCardinal(1 | 4); },
         "12 o5 330j p0 sms0 m14 r1"},
        {"6.0.0: a length of 6 becomes 8", {6, 0, 0}, {6, 0, 0},
         [](TBinaryFormatter& f) { f.EcrireInteger(6); f.EcrireCardinal(2); },
         "8 o2 330j p0 sms0 m14 r1"},
        {"7.5: the maximum age, a dropped boolean", {7, 5, 0}, {7, 5, 0},
         [](TBinaryFormatter& f) { f.EcrireInteger(10); f.EcrireCardinal(31); f.EcrireInteger(90); f.EcrireBoolean(true); },
         "10 o31 90j p0 sms0 m14 r1"},
        {"8.0.0: modes not chosen yet become the defaults", {8, 0, 0}, {8, 0, 0},
         [](TBinaryFormatter& f) {
             f.EcrireInteger(10); f.EcrireCardinal(11); f.EcrireInteger(330); f.EcrireBoolean(false);
             f.EcrireBoolean(true); f.EcrireCardinal(1 | 8);
         },
         "10 o11 330j p0 sms1 m14 r1"},
        {"8.0.0: chosen modes are kept", {8, 0, 0}, {8, 0, 0},
         [](TBinaryFormatter& f) {
             f.EcrireInteger(10); f.EcrireCardinal(11); f.EcrireInteger(330); f.EcrireBoolean(false);
             f.EcrireBoolean(false); f.EcrireCardinal(4);
         },
         "10 o11 330j p0 sms0 m4 r1"},
        {"8.0.5: the expired-password policy", {8, 0, 5}, {8, 0, 5},
         [](TBinaryFormatter& f) {
             f.EcrireInteger(6); f.EcrireCardinal(8); f.EcrireInteger(60); f.EcrireInteger(1);
             f.EcrireBoolean(true); f.EcrireCardinal(0xFF);
         },
         "8 o8 60j p1 sms1 m15 r1"},
        {"8.0.7: the current form", {8, 0, 7}, {9, 0, 0},
         [](TBinaryFormatter& f) {
             f.EcrireInteger(16); f.EcrireCardinal(0xFFFFFFFF); f.EcrireInteger(30); f.EcrireInteger(2);
             f.EcrireBoolean(true); f.EcrireCardinal(2); f.EcrireBoolean(false);
         },
         "16 o31 30j p2 sms1 m2 r0"},
        {"a writer below 5.0.2 adds letter, digit and mixed case", {5, 0, 0}, {5, 0, 1, 9},
         [](TBinaryFormatter& f) { f.EcrireInteger(9); f.EcrireCardinal(4); },
         "9 o15 330j p0 sms0 m14 r1"},
    };
    for (const Cas& c : cas) {
        const TGroupePsm g = NouveauGroupePsm();
        LirePsm(g.get(), c.Base, c.Ecrivain, c.Ecrire);
        EXPECT_EQ(EtatPsm(g.get()), QString::fromLatin1(c.Attendu)) << c.Titre;
    }

    // a policy that names nothing is unreadable, in the old layout and in the current one
    for (const TypeVersion& v : {TypeVersion{8, 0, 5}, TypeVersion{8, 0, 7}}) {
        const TGroupePsm g = NouveauGroupePsm();
        EXPECT_THROW(LirePsm(g.get(), v, v,
                             [](TBinaryFormatter& f) {
                                 f.EcrireInteger(10); f.EcrireCardinal(11); f.EcrireInteger(30); f.EcrireInteger(7);
                                 f.EcrireBoolean(true); f.EcrireCardinal(2); f.EcrireBoolean(false);
                             }),
                     Exception);
    }
}

TEST(ParametresSaisieMotsDePasse, SettersRecordChangesOnly)
{
    const TGroupePsm g = NouveauGroupePsm();
    const RefPtr<TPersistanceEspionPsm> espion(NewObject<TPersistanceEspionPsm>());
    g->SetPersistance(espion.Get());

    g->SetTailleMinMotDePasse(10);   // its current value
    g->SetModesDoubleAuthentification(TParametresSaisieMotsDePasse_::ModesParDefaut);
    EXPECT_TRUE(espion->Enregistrees.isEmpty());

    g->SetTailleMinMotDePasse(12);
    g->SetOptionsGenerationMotDePasse({OPsm::OGMDP_AvecAuMoinsUnCaractereSpecial});
    g->SetDureeMaximumMotDePasse(60);
    g->SetPolitiqueChangementMotDePassePerime(PPsm::PCMMP_SignalerSeulement);
    g->SetActiverEnvoiCodePINParSMS(true);
    g->SetModesDoubleAuthentification({MPsm::MGDA_Inactive});
    g->SetAutoriserReInitialisationCodePIN(false);
    EXPECT_EQ(espion->Enregistrees,
              (QStringList{"1:ATailleMinMotDePasse=12", "2:AOptionsGenerationMotDePasse=c4", "3:ADureeMaximumMotDePasse=60",
                           "4:APolitiqueChangementMotDePassePerime=1", "5:AActiverEnvoiCodePINParSMS=vrai",
                           "6:AModesDoubleAuthentification=c2", "7:AAutoriserReInitialisationCodePIN=faux"}));
    g->SetPersistance(nullptr);
}

TEST(ParametresSaisieMotsDePasse, ReceivedChangesGoThroughTheSetters)
{
    const TGroupePsm g = NouveauGroupePsm();
    TDictionnaireParametres d;
    d.Ajouter(CreerParametreInteger(14, QStringLiteral("ATailleMinMotDePasse")).Get());
    d.Ajouter(CreerParametreCardinal(255, QStringLiteral("AModesDoubleAuthentification")).Get());
    d.Ajouter(CreerParametreInteger(2, QStringLiteral("APolitiqueChangementMotDePassePerime")).Get());
    d.Ajouter(CreerParametreBooleen(false, QStringLiteral("AAutoriserReInitialisationCodePIN")).Get());

    g->AppliquerParametre(8, d);
    g->AppliquerParametre(0, d);
    EXPECT_EQ(EtatPsm(g.get()), DefautsPsm);

    g->AppliquerParametre(1, d);
    g->AppliquerParametre(6, d);
    g->AppliquerParametre(4, d);
    g->AppliquerParametre(7, d);
    EXPECT_EQ(EtatPsm(g.get()), QStringLiteral("14 o11 330j p2 sms0 m15 r0"));

    // a missing value and a policy that names nothing are refused
    EXPECT_THROW(g->AppliquerParametre(3, d), Exception);
    TDictionnaireParametres faux;
    faux.Ajouter(CreerParametreInteger(3, QStringLiteral("APolitiqueChangementMotDePassePerime")).Get());
    EXPECT_THROW(g->AppliquerParametre(4, faux), Exception);
    EXPECT_EQ(g->GetPolitiqueChangementMotDePassePerime(), PPsm::PCMMP_ForcerChangement);
}
