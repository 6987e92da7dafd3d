#include "serialisation/BinaryFormatter.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "serialisation/invocation/SerialisateurParametreRecord.h"
#include "serialisation/invocation/SerialisateurParametreScalaire.h"
#include "serialisation/invocation/SerialisateurParametreTableau.h"
#include "testing/OctetsBinaires.h"
#include <gtest/gtest.h>

#define VW_SERVICE_IPetitService(METHODE) METHODE(void, Ajouter, (int32_t, A), (const QString&, B))
VW_SERVICE_INVOCABLE(IPetitService, "{00112233-4455-6677-8899-AABBCCDDEEFF}", VW_SERVICE_IPetitService)

namespace {

using M = TypeModeParametre;

RefPtr<ISerialisateurParametre> Raw(int32_t ATaille) { return RefPtr<ISerialisateurParametre>(NewObject<TSerialisateurParametreRaw>(ATaille, -1)); }
RefPtr<ISerialisateurParametre> Flottant(int32_t ATaille)
{
    return RefPtr<ISerialisateurParametre>(NewObject<TSerialisateurParametreFlottant>(ATaille, -1));
}
RefPtr<ISerialisateurParametre> Chaine() { return RefPtr<ISerialisateurParametre>(NewObject<TSerialisateurParametreString>()); }
// A packed record of ATaille one-byte fields: sizes that no raw value has.
RefPtr<ISerialisateurParametre> RecordPacke(int32_t ATaille)
{
    auto* r = NewObject<TSerialisateurParametreRecord>();
    RefPtr<ISerialisateurParametre> ref(r);
    r->AjouterChamps(ATaille);
    for (int32_t k = 0; k < ATaille; ++k) r->InfoChamps.Element(k)->SetSerialisateur(Raw(1).Get());
    r->EstPacke = true;
    r->CalculerDispositionChamps();
    return ref;
}

struct Param
{
    RefPtr<ISerialisateurParametre> S;
    TypeModesParametre ModesAPriori;
    int32_t Offset;              // expected
    TypeModesParametre Modes;    // expected
};

struct CasDisposition
{
    const char* Nom;
    bool AvecValeurRetour;
    std::vector<Param> Params;
    int32_t TaillePile;
    uint8_t MasqueSse;
};

TEST(CalculerDisposition, CasDuCadreAppel)
{
    const TypeModesParametre E{M::mpEntrant}, S{M::mpSortant}, ER{M::mpEntrant, M::mpParReference},
        SR{M::mpSortant, M::mpParReference}, E64{M::mpEntrant, M::mpRegles32En64},
        ER64{M::mpEntrant, M::mpParReference, M::mpRegles32En64};
    const CasDisposition cas[] = {
        {"16 octets const", false, {{RecordPacke(16), ER, 32, ER}}, 32, 0},
        {"résultat entier, flottant par valeur", true, {{Raw(4), SR, 0, S}, {Flottant(8), E, 32, E}}, 32, 2},
        {"résultat chaîne puis flottant", true, {{Chaine(), SR, 32, SR}, {Flottant(8), E, 40, E}}, 32, 4},
        {"cinq valeurs de 8 octets",
         false,
         {{Raw(8), E, 32, E}, {Raw(8), E, 40, E}, {Raw(8), E, 48, E}, {Raw(8), E, 56, E}, {Raw(8), E, 64, E}},
         48,
         0},
        {"3 octets par valeur passe par adresse, 16 octets restent par valeur",
         false,
         {{RecordPacke(3), E, 32, ER}, {RecordPacke(16), E, 40, E}, {Raw(4), E, 56, E}},
         48,
         0},
        {"règle des ensembles", false, {{Raw(8), E64, 32, E}, {Raw(8), ER64, 40, ER}, {Raw(4), ER64, 48, E}}, 32, 0},
        {"const d'une valeur de registre passe par valeur", false, {{Raw(2), ER, 32, E}, {Chaine(), ER, 40, E}}, 32, 0},
        {"flottants au-delà du troisième argument ignorés",
         false,
         {{Flottant(8), E, 32, E}, {Flottant(8), E, 40, E}, {Flottant(8), E, 48, E}, {Flottant(8), E, 56, E}},
         48,
         2 | 4 | 8},
    };
    for (const CasDisposition& c : cas) {
        std::unique_ptr<TInfoMethodeServiceInvocable, FreeObjectDeleter> m(NewObject<TInfoMethodeServiceInvocable>());
        m->AvecValeurRetour = c.AvecValeurRetour;
        m->AjouterParametres(int32_t(c.Params.size()));
        for (size_t k = 0; k < c.Params.size(); ++k) {
            m->GetParametre(int32_t(k))->SetSerialisateur(c.Params[k].S.Get());
            m->GetParametre(int32_t(k))->ModesAPriori = c.Params[k].ModesAPriori;
        }
        m->CalculerDisposition();
        EXPECT_EQ(m->TaillePile, c.TaillePile) << c.Nom;
        EXPECT_EQ(m->MasqueSse, c.MasqueSse) << c.Nom;
        EXPECT_EQ(m->OffsetInterface, 24) << c.Nom;
        for (size_t k = 0; k < c.Params.size(); ++k) {
            EXPECT_EQ(m->GetParametre(int32_t(k))->Offset, c.Params[k].Offset) << c.Nom << " paramètre " << k;
            EXPECT_EQ(m->GetParametre(int32_t(k))->Modes.Octet(), c.Params[k].Modes.Octet()) << c.Nom << " paramètre " << k;
        }
    }
}

// --- golden bytes ---

QByteArray Guid(const TGUID& g) { return g.ToBytes(); }

QByteArray Ecrire(IInterface* AObjet, TypeClasseFormatSerialisation AFormat)
{
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>());
    TCustomFormatSerialisation::Serialiser(AFormat, AObjet, f.get());
    return static_cast<TMemoryStream*>(f->GetFlux())->Bytes();
}

RefPtr<TInfoServiceInvocable> Lire(const QByteArray& AOctets, TypeClasseFormatSerialisation AFormat)
{
    std::unique_ptr<TBytesStream, FreeObjectDeleter> flux(NewObject<TBytesStream>(AOctets));
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(
        NewObject<TBinaryFormatter>(QStringConverter::Utf8, flux.get(), false));
    RefPtr<TInfoServiceInvocable> d(NewObject<TInfoServiceInvocable>());
    TCustomFormatSerialisation::Deserialiser(AFormat, static_cast<IInfoServiceInvocable*>(d.Get()), f.get());
    EXPECT_EQ(flux->Restant(), 0);
    return d;
}

const char* const MethodesIInterface[] = {"QueryInterface", "_AddRef", "_Release"};

TEST(DescriptionService, FormeTout)
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IPetitService>();
    QByteArray attendu = Guid(IPetitService::IID) + ChaineUtf8("IPetitService") + Le32(0) + Le32(4);
    for (const char* nom : MethodesIInterface) attendu += ChaineUtf8(nom) + Octet(0) + Le32(0) + Le32(0) + Le32(0);
    attendu += ChaineUtf8("Ajouter") + Octet(0) + Le32(0) + Le32(2);
    attendu += ChaineUtf8("A") + Octet(0x01) + ChaineUtf8("TSERIALISATEURPARAMETRERAW") + Le32(4) + Le32(4) + Octet(0) + Octet(0);
    attendu += ChaineUtf8("B") + Octet(0x05) + ChaineUtf8("TSERIALISATEURPARAMETRESTRING") + Octet(0) + Octet(0);
    attendu += Le32(0);
    const QByteArray ecrit = Ecrire(static_cast<IInfoServiceInvocable*>(d.Get()), TFSTout::Classe());
    EXPECT_EQ(ecrit.toHex(' '), attendu.toHex(' '));

    const RefPtr<TInfoServiceInvocable> relu = Lire(ecrit, TFSTout::Classe());
    EXPECT_EQ(Ecrire(static_cast<IInfoServiceInvocable*>(relu.Get()), TFSTout::Classe()), ecrit);
    // The trace form names every part; it is never read back.
    const QByteArray trace = Ecrire(static_cast<IInfoServiceInvocable*>(d.Get()), TFSPourTrace::Classe());
    EXPECT_TRUE(trace.contains("TInfoMethodeServiceInvocable"));
    EXPECT_TRUE(trace.contains("TSerialisateurParametreString"));
    TInfoMethodeServiceInvocable* m = relu->GetMethodeParNom(QStringLiteral("ajouter"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->TaillePile, 32);
    EXPECT_EQ(m->GetParametre(1)->Offset, 40);
    EXPECT_EQ(m->GetParametre(1)->Modes.Octet(), 0x01);
}

TEST(DescriptionService, FormeV1)
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IPetitService>();
    d->AutorisationsSpeciales = 0x40;   // does not travel in this form
    QByteArray attendu = Guid(IPetitService::IID) + ChaineUtf8("IPetitService") + Le32(4);
    for (const char* nom : MethodesIInterface) attendu += ChaineUtf8(nom) + Le32(32) + Octet(0) + Le32(0) + Le32(16) + Le32(0);
    attendu += ChaineUtf8("Ajouter") + Le32(32) + Octet(0) + Le32(0) + Le32(16) + Le32(2);
    attendu += ChaineUtf8("A") + Le32(24) + Octet(0x01) + ChaineUtf8("TSERIALISATEURPARAMETRERAW") + Le32(4) + Octet(0) + Octet(0);
    attendu += ChaineUtf8("B") + Le32(32) + Octet(0x01) + ChaineUtf8("TSERIALISATEURPARAMETRESTRING") + Octet(0) + Octet(0);
    const QByteArray ecrit = Ecrire(static_cast<IInfoServiceInvocable*>(d.Get()), TFSSerialisationGeneriqueV1::Classe());
    EXPECT_EQ(ecrit.toHex(' '), attendu.toHex(' '));

    const RefPtr<TInfoServiceInvocable> relu = Lire(ecrit, TFSSerialisationGeneriqueV1::Classe());
    EXPECT_EQ(relu->AutorisationsSpeciales, 0x100u);
    // The modes read become the a priori modes, and lay out the same frame.
    EXPECT_EQ(relu->GetMethode(3)->TaillePile, 32);
    EXPECT_EQ(relu->GetMethode(3)->GetParametre(0)->Offset, 32);
    EXPECT_NO_THROW(VerifierCompatibiliteDescriptions(d.Get(), relu.Get()));
}

TEST(DescriptionService, V1ResultatSelonLeNomExact)
{
    for (const char* nom : {"Result", "result"}) {
        QByteArray octets = Guid(IPetitService::IID) + ChaineUtf8("X") + Le32(1);
        octets += ChaineUtf8("F") + Le32(32) + Octet(1) + Le32(0) + Le32(16) + Le32(1);
        octets += ChaineUtf8(nom) + Le32(0) + Octet(0x06) + ChaineUtf8("TSERIALISATEURPARAMETRERAW") + Le32(4) + Octet(0) + Octet(0);
        const RefPtr<TInfoServiceInvocable> d = Lire(octets, TFSSerialisationGeneriqueV1::Classe());
        const bool fonction = QByteArray(nom) == "Result";
        EXPECT_EQ(d->GetMethode(0)->AvecValeurRetour, fonction) << nom;
        EXPECT_EQ(d->GetMethode(0)->ResultatEnRegistre(), fonction) << nom;
    }
}

TEST(DescriptionService, LectureTronqueeOuEtrangere)
{
    const QByteArray complet = Ecrire(static_cast<IInfoServiceInvocable*>(DescriptionDe<IPetitService>().Get()), TFSTout::Classe());
    for (int n = 0; n < complet.size(); n += 7) EXPECT_THROW(Lire(complet.left(n), TFSTout::Classe()), Exception) << n;
    // A count of methods beyond what the bytes can hold is refused before anything is made.
    QByteArray enorme = Guid(IPetitService::IID) + ChaineUtf8("X") + Le32(0) + Le32(0x7FFFFFFF);
    EXPECT_THROW(Lire(enorme, TFSTout::Classe()), Exception);
    // A raw size that no value has.
    QByteArray taille = Guid(IPetitService::IID) + ChaineUtf8("X") + Le32(0) + Le32(1) + ChaineUtf8("F") + Octet(0) + Le32(0) + Le32(1);
    taille += ChaineUtf8("A") + Octet(1) + ChaineUtf8("TSERIALISATEURPARAMETRERAW") + Le32(0x7FFFFFF0) + Le32(4) + Octet(0) + Octet(0) + Le32(0);
    EXPECT_THROW(Lire(taille, TFSTout::Classe()), Exception);
}

TEST(DescriptionService, SerialisateurIncompatibleRefuse)
{
    std::unique_ptr<TInfoParametreServiceInvocable, FreeObjectDeleter> p(NewObject<TInfoParametreServiceInvocable>());
    p->SetSerialisateur(Raw(4).Get());
    try {
        p->SetSerialisateur(Chaine().Get());
        FAIL();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Les types sérialisateurs de paramètres sont incompatibles."));
    }
    EXPECT_NE(dynamic_cast<TSerialisateurParametreRaw*>(p->Serialisateur()), nullptr);
    // Same size and alignment: accepted.
    const RefPtr<ISerialisateurParametre> autre(NewObject<TSerialisateurParametreRaw>(4, 4));
    p->SetSerialisateur(autre.Get());
    EXPECT_EQ(p->Serialisateur(), autre.Get());
}

TEST(DescriptionService, SansParametreSortant)
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IPetitService>();
    EXPECT_TRUE(d->SansParametreSortant(true));
    TInfoParametreServiceInvocable* b = d->GetMethode(3)->GetParametre(1);
    b->Modes = {M::mpEntrant, M::mpSortant, M::mpParReference};
    EXPECT_FALSE(d->SansParametreSortant(true));
    EXPECT_TRUE(d->SansParametreSortant(false));
    b->Modes = {M::mpSortant, M::mpParReference};
    EXPECT_FALSE(d->SansParametreSortant(false));
}

} // namespace
