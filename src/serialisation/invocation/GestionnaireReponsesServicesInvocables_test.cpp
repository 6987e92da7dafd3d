#include "serialisation/invocation/GestionnaireReponsesServicesInvocables.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Writes what it is told into a shared journal.
class TAbonneTest : public TAvecInterfaces<TObjetInterfacable, IAbonneReponseServiceInvocable>
{
    VW_CLASS(TAbonneTest, TObjetInterfacable)
public:
    TAbonneTest(QStringList* AJournal, QString ANom) : inherited(true), FJournal(AJournal), FNom(std::move(ANom)) {}

    void TraiterReponse(int32_t AEtat, IContexteSerialisation*, const QByteArray& AReponse, uint32_t) override
    {
        *FJournal << QStringLiteral("%1 réponse %2 %3").arg(FNom).arg(AEtat).arg(QString::fromUtf8(AReponse));
    }
    void TraiterException(std::unique_ptr<Exception> AException) override
    {
        *FJournal << QStringLiteral("%1 exception %2").arg(FNom, AException->Message());
    }
    void FinAttente(bool AInterrompu, const QString& AMessage) override
    {
        *FJournal << QStringLiteral("%1 fin %2 %3").arg(FNom).arg(AInterrompu).arg(AMessage);
    }

private:
    QStringList* FJournal;
    QString FNom;
};

class ReponsesTest : public ::testing::Test
{
protected:
    RefPtr<IAbonneReponseServiceInvocable> Abonne(const char* ANom)
    {
        return RefPtr<IAbonneReponseServiceInvocable>(NewObject<TAbonneTest>(&Journal, QString::fromUtf8(ANom)));
    }

    QStringList Journal;
    RefPtr<TGestionnaireReponsesServicesInvocables> G{NewObject<TGestionnaireReponsesServicesInvocables>()};
};

TEST_F(ReponsesTest, NumerosDAppel)
{
    EXPECT_EQ(G->Abonner(Abonne("a").Get()), 1);
    EXPECT_EQ(G->Abonner(Abonne("b").Get()), 2);
    G->Interrompre(0, false, {});
    // After the largest 32-bit number comes 1 again; 0 is never handed out.
    G->SetDernierNumero(2147483646);
    EXPECT_EQ(G->Abonner(Abonne("c").Get()), 2147483647);
    EXPECT_EQ(G->Abonner(Abonne("d").Get()), 1);
    // A number still waiting cannot be handed out twice.
    G->SetDernierNumero(0);
    EXPECT_THROW(G->Abonner(Abonne("e").Get()), EListError);
}

TEST_F(ReponsesTest, ReponsesIntermediairesPuisFinale)
{
    const int32_t n = G->Abonner(Abonne("a").Get());
    G->RecevoirReponse(n, 4, nullptr, "rappel", 0);
    EXPECT_FALSE(G->AucunAppelEnAttente());
    G->RecevoirReponse(n, -1, nullptr, "fin", 0);
    EXPECT_TRUE(G->AucunAppelEnAttente());
    // Anything after the end is dropped.
    G->RecevoirReponse(n, -1, nullptr, "tard", 0);
    G->RecevoirException(n, std::make_unique<Exception>(QStringLiteral("tard")));
    G->RecevoirException(999, std::make_unique<Exception>(QStringLiteral("inconnu")));
    EXPECT_EQ(Journal, QStringList({"a réponse 4 rappel", "a réponse -1 fin", "a fin 0 "}));
}

TEST_F(ReponsesTest, ExceptionEtInterruptions)
{
    const int32_t a = G->Abonner(Abonne("a").Get());
    const int32_t b = G->Abonner(Abonne("b").Get());
    G->RecevoirException(a, std::make_unique<Exception>(QStringLiteral("échec")));
    // The recent list names both calls; only the one still waiting is interrupted.
    G->InterrompreAppelsRecents(QStringLiteral("annexes"));
    EXPECT_TRUE(G->AucunAppelEnAttente());
    const int32_t c = G->Abonner(Abonne("c").Get());
    G->OublierAppelsRecents();
    G->InterrompreAppelsRecents(QStringLiteral("rien"));
    G->Interrompre(c, false, {});
    EXPECT_EQ(Journal, QStringList({"a exception échec", "a fin 0 ", "b fin 1 annexes", "c fin 0 "}));
    (void)b;
}

TEST_F(ReponsesTest, FermetureDuCanal)
{
    G->Abonner(Abonne("a").Get());
    G->Abonner(Abonne("b").Get());
    G->Interrompre(0, true, QStringLiteral("Le canal de communication a été fermé."));
    EXPECT_TRUE(G->AucunAppelEnAttente());
    EXPECT_EQ(Journal, QStringList({"a fin 1 Le canal de communication a été fermé.",
                                    "b fin 1 Le canal de communication a été fermé."}));
}

TEST_F(ReponsesTest, DestructionInterromptLesAttentes)
{
    G->Abonner(Abonne("a").Get());
    G = nullptr;
    EXPECT_EQ(Journal, QStringList({"a fin 1 Le canal de communication a été fermé."}));
}

} // namespace
