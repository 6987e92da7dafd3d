#include "mail/journal/SourceJournalEvenementEnvoiCourrier.h"
#include "application/identite/InformationApplication.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

// The server's e-mail service, in process: it keeps what it was asked and answers its text.
class TServiceEnvoiMailEssai : public TAvecInterfaces<TObjetInterfacable, IServiceEnvoiMailServeur>
{
    VW_CLASS(TServiceEnvoiMailEssai, TObjetInterfacable)
public:
    TServiceEnvoiMailEssai() : inherited(true) {}
    QString Texte;
    QString Categories;
    int32_t Indice = -2;

    TypeInfosEnvoiMailServeur GetInfosEnvoiMailServeur() override { return {}; }
    bool PermetEnvoi() override { return true; }
    QString GetJournal(const QString& ACategories, int32_t AIndiceJournal) override
    {
        Categories = ACategories;
        Indice = AIndiceJournal;
        return Texte;
    }
};

} // namespace

TEST(SourceJournalEvenementEnvoiCourrier, JournalDuServeur)
{
    const RefPtr<TServiceEnvoiMailEssai> service(NewObject<TServiceEnvoiMailEssai>());
    const RefPtr<TSourceJournalEvenementEnvoiCourrier> source(NewObject<TSourceJournalEvenementEnvoiCourrier>(
        [&] { return RefPtr<IServiceEnvoiMailServeur>(service.Get()); }));
    // an empty journal text: no document
    EXPECT_TRUE(source->GetJournal({QStringLiteral("HIST"), QStringLiteral("SECURITE")}, 3).EstNil());
    EXPECT_EQ(service->Categories, QStringLiteral("HIST,SECURITE"));
    EXPECT_EQ(service->Indice, 3);
    service->Texte = QStringLiteral("<JOURNAL><EVENEMENT MESSAGE='envoi'/></JOURNAL>");
    const TDocumentDOM d = source->GetJournal({}, 0);
    ASSERT_FALSE(d.EstNil());
    EXPECT_EQ(d.DocumentElement().NodeName(), QStringLiteral("JOURNAL"));
    EXPECT_EQ(service->Categories, QString());
    // a text that is no XML: the loading's error reaches the viewer
    service->Texte = QStringLiteral("<JOURNAL");
    EXPECT_THROW(source->GetJournal({}, 0), std::exception);
    EXPECT_EQ(MessageDe([&] { source->GetExtractionJournal(); }), "Exception: Extraction sur ce journal non implémentée");

    // no e-mail service, and no connection at all (nothing published): no document
    const RefPtr<TSourceJournalEvenementEnvoiCourrier> sansService(
        NewObject<TSourceJournalEvenementEnvoiCourrier>([] { return RefPtr<IServiceEnvoiMailServeur>(); }));
    EXPECT_TRUE(sansService->GetJournal({}, 0).EstNil());
    const RefPtr<TSourceJournalEvenementEnvoiCourrier> parDefaut(NewObject<TSourceJournalEvenementEnvoiCourrier>());
    EXPECT_TRUE(parDefaut->GetJournal({}, 0).EstNil());
}

TEST(SourceJournalEvenementEnvoiCourrier, TitreEtCategories)
{
    const QStringList deux = {QStringLiteral("HIST"), QStringLiteral("SECURITE")};
    const struct
    {
        Qt::KeyboardModifiers Touches;
        QStringList Attendu;
    } cas[] = {
        {Qt::NoModifier, deux},
        {Qt::ShiftModifier, deux},
        {Qt::ControlModifier, deux},
        {Qt::ShiftModifier | Qt::ControlModifier, {}},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier, {}},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, deux},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier, deux},
    };
    for (const auto& c : cas) EXPECT_EQ(CategoriesJournalEnvoiCourrier(c.Touches), c.Attendu) << int(c.Touches);
    const RefPtr<IInformationApplication> info(NewObject<TInformationApplication>(
        QStringLiteral("MERIDAL"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
        TypeVersion{2024, 1, 3, 7}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    EXPECT_EQ(TitreJournalEnvoiCourrier(info.Get()), QStringLiteral("Journal d'envoi d'emails par le serveur ") + info->GetNomProduit());
}
