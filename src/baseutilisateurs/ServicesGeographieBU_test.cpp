// The countries, regions and cities services of a user base: the dictionary of the base's
// connection answers the declared one and raises "Service non recensé %s" for the others.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "communication/Interlocuteur.h"
#include "core/Exception.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

VW_BU_SERVICE_BOUCHONNE(IServicePaysBU, VW_SERVICE_IServicePaysBU)

QString ErreurDe(const std::function<bool()>& AAppel)
{
    try {
        return AAppel() ? QString() : QStringLiteral("nil");
    } catch (const Exception& e) {
        return e.Message();
    }
}

} // namespace

TEST(ServicesGeographieBU, TheBaseAnswersADeclaredServiceAndRaisesForTheOthers)
{
    TBaseUTIEssai b;
    const auto pays = [&] { return bool(GetServicePaysBU(b.Base.get())); };
    const auto regions = [&] { return bool(GetServiceRegionBU(b.Base.get())); };
    const auto villes = [&] { return bool(GetServiceVilleBU(b.Base.get())); };
    const QString nonRecense = QStringLiteral("Service non recensé ");
    // no connection at all
    EXPECT_EQ(ErreurDe(pays), nonRecense + IServicePaysBU::IID.ToString());
    EXPECT_EQ(ErreurDe(regions), nonRecense + IServiceRegionBU::IID.ToString());
    EXPECT_EQ(ErreurDe(villes), nonRecense + IServiceVilleBU::IID.ToString());

    // a connection that declares the countries only
    const RefPtr<TInterlocuteur> interlocuteur(NewObject<TInterlocuteur>(1));
    TJournalServicesFactices journal;
    const RefPtr<IServicePaysBUBouchonne> service(NewObject<IServicePaysBUBouchonne>(interlocuteur->GetListeProxies(), &journal));
    TSetupBaseXi::SetInterlocuteur(b.Base.get(), interlocuteur.Get(), nullptr);
    EXPECT_EQ(ErreurDe(pays), QString());
    EXPECT_EQ(ErreurDe(regions), nonRecense + IServiceRegionBU::IID.ToString());
    EXPECT_EQ(ErreurDe(villes), nonRecense + IServiceVilleBU::IID.ToString());
    TSetupBaseXi::SetInterlocuteur(b.Base.get(), nullptr, nullptr);
    interlocuteur->GetListeProxies()->Vider();
}
