#include "core/Exception.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/GestionDonneesAnnexes.h"
#include "serialisation/Resultat.h"
#include "testing/OctetsBinaires.h"
#include <gtest/gtest.h>

namespace {

QStringList GJournal;

class TTransaction : public TAvecInterfaces<TObjetInterfacable, ITransactionBackendServices>
{
    VW_CLASS(TTransaction, TObjetInterfacable)
public:
    TTransaction(QString ANom, bool AEchoue) : inherited(true), FNom(std::move(ANom)), FEchoue(AEchoue) {}
    void Debuter(IInterface*) override
    {
        GJournal << "Debuter " + FNom;
        if (FEchoue) throw Exception("refus " + FNom);
    }
    void Terminer(bool ASucces) override { GJournal << QStringLiteral("Terminer %1 %2").arg(FNom).arg(ASucces); }

private:
    QString FNom;
    bool    FEchoue;
};

// Like the language-preferences handler: a count then 16-bit identifiers, nothing under flag 0x10.
class TLangues : public TAvecInterfaces<TObjetSerialisable, IGestionDonneesAnnexes>
{
    VW_OBJET_SERIALISABLE(TLangues, TObjetSerialisable)
public:
    TLangues() : inherited(true) {}
    void EcrireDonneesAnnexes(IFormatter* F, uint32_t AAutorisations) override
    {
        if (AAutorisations & 0x10) return;
        F->EcrireInteger(2);
        F->EcrireWord(0x040C);
        F->EcrireWord(0x0409);
    }
    RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter* F, uint32_t AAutorisations) override
    {
        if (AAutorisations & 0x10) return {};
        const int32_t n = LireNombreElements(F, 2);
        QString langues;
        for (int32_t i = 0; i < n; ++i) langues += QString::number(F->LireWord(), 16);
        return RefPtr<ITransactionBackendServices>(NewObject<TTransaction>(langues, false));
    }
};

RefPtr<ITransactionBackendServices> Transaction(const QString& ANom, bool AEchoue = false)
{
    return RefPtr<ITransactionBackendServices>(NewObject<TTransaction>(ANom, AEchoue));
}

RefPtr<IGestionDonneesAnnexes> Composee(const QByteArray& AOctets)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    return r.DeserialiserInterfaceDe<IGestionDonneesAnnexes>(TFSTout::Classe());
}

} // namespace

TEST(GestionDonneesAnnexes, CompositeTransactionBeginsAndEndsInOrder)
{
    GJournal.clear();
    RefPtr<ITransactionBackendServices> t(
        NewObject<TTransactionBackendServicesComposee>(TypeTransactionsBackendServices{Transaction("1"), Transaction("2"), Transaction("3")}));
    t->Debuter(nullptr);
    t->Terminer(true);
    EXPECT_EQ(GJournal, (QStringList{"Debuter 1", "Debuter 2", "Debuter 3", "Terminer 3 1", "Terminer 2 1", "Terminer 1 1"}));

    GJournal.clear();
    RefPtr<ITransactionBackendServices> echec(NewObject<TTransactionBackendServicesComposee>(
        TypeTransactionsBackendServices{Transaction("1"), Transaction("2", true), Transaction("3")}));
    EXPECT_THROW(echec->Debuter(nullptr), Exception);
    EXPECT_EQ(GJournal, (QStringList{"Debuter 1", "Debuter 2", "Terminer 1 0"}));
}

TEST(GestionDonneesAnnexes, CompositeReceivedFromThePeer)
{
    TLangues::DeclarerMetaInfoClasse();
    // no member: nothing written, nil read
    const RefPtr<IGestionDonneesAnnexes> vide = Composee(ChaineUtf8("TGESTIONDONNEESANNEXESCOMPOSEE") + Le32(0));
    ASSERT_TRUE(vide);
    TBinaryFormatter w;
    vide->EcrireDonneesAnnexes(&w, 0);
    EXPECT_EQ(w.GetFlux()->GetSize(), 0);
    EXPECT_FALSE(vide->LireDonneesAnnexes(&w, 0));

    // one member and a "NIL": one transaction, itself and not a wrapper
    const RefPtr<IGestionDonneesAnnexes> une =
        Composee(ChaineUtf8("TGESTIONDONNEESANNEXESCOMPOSEE") + Le32(2) + ChaineUtf8("TLANGUES") + ChaineUtf8("NIL"));
    TBinaryFormatter annexe;
    une->EcrireDonneesAnnexes(&annexe, 0);
    const QByteArray bloc = static_cast<TMemoryStream*>(annexe.GetFlux())->Bytes();
    EXPECT_EQ(bloc, Le32(2) + QByteArray("\x0C\x04\x09\x04", 4));
    TBytesStream flux(bloc);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    const RefPtr<ITransactionBackendServices> t = une->LireDonneesAnnexes(&r, 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(dynamic_cast<TTransactionBackendServicesComposee*>(t.Get()), nullptr);

    // two members: a composite transaction; flag 0x10 makes them silent
    const RefPtr<IGestionDonneesAnnexes> deux =
        Composee(ChaineUtf8("TGESTIONDONNEESANNEXESCOMPOSEE") + Le32(2) + ChaineUtf8("TLANGUES") + ChaineUtf8("TLANGUES"));
    TBinaryFormatter silence;
    deux->EcrireDonneesAnnexes(&silence, 0x10);
    EXPECT_EQ(silence.GetFlux()->GetSize(), 0);
    TBinaryFormatter double_;
    deux->EcrireDonneesAnnexes(&double_, 0);
    double_.GetFlux()->SetPosition(0);
    EXPECT_NE(dynamic_cast<TTransactionBackendServicesComposee*>(deux->LireDonneesAnnexes(&double_, 0).Get()), nullptr);
}

// A member that is no annex-data handler is refused before it is made.
TEST(GestionDonneesAnnexes, MembersMustBeHandlers)
{
    try {
        Composee(ChaineUtf8("TGESTIONDONNEESANNEXESCOMPOSEE") + Le32(1) + ChaineUtf8("TERREUR") + Le32(0) + ChaineUtf8("x"));
        FAIL();
    } catch (const EIntfCastError& e) {
        EXPECT_EQ(e.Message(), "Interface non supportée");
    }
    EXPECT_THROW(Composee(ChaineUtf8("TGESTIONDONNEESANNEXESCOMPOSEE") + Le32(1000)), Exception);
}
