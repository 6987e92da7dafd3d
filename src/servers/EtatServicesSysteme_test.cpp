#include "platform/ServiceManager.h"
#include "servers/EtatServicesSysteme.h"
#include <gtest/gtest.h>

namespace EssaiEtatServicesSysteme {

// The states come from the service manager, read again once a second has passed.
TEST(EtatServicesSystemeGestionnaire, ReadsTheServiceManagerAtMostOnceASecond)
{
    auto gestionnaire = std::make_unique<InProcessServiceManager>();
    InProcessServiceManager* services = gestionnaire.get();
    SetServiceManager(std::move(gestionnaire));
    ServiceDefinition d;
    d.Name = QStringLiteral("SERVEURMD20241Service1");
    d.DisplayName = QStringLiteral("Velloria - Serveur MD");
    d.Executable = QStringLiteral("/opt/velloria/bin/serveur");
    ASSERT_EQ(services->Install(d), 0u);
    int lectures = 0;
    services->OnQuery = [&](const QString&, InProcessServiceManager::Service&) { ++lectures; };
    uint64_t horloge = 5000;
    const RefPtr<TEtatServicesSystemeGestionnaire> etat(NewObject<TEtatServicesSystemeGestionnaire>([&] { return horloge; }));

    EXPECT_EQ(etat->EtatDuService(d.Name), ServiceState::Stopped);
    EXPECT_TRUE(etat->ServiceEstInstalle(d.Name));
    EXPECT_FALSE(etat->ServiceEstInstalle(QStringLiteral("Absent")));
    EXPECT_EQ(etat->EtatDuService(QStringLiteral("Absent")), 0u);
    services->Start(d.Name);
    horloge += 999;
    EXPECT_EQ(etat->EtatDuService(d.Name), ServiceState::Stopped);
    EXPECT_EQ(lectures, 1);
    horloge += 1;
    EXPECT_EQ(etat->EtatDuService(d.Name), ServiceState::Running);
    services->Stop(d.Name);
    etat->Oublier();
    EXPECT_EQ(etat->EtatDuService(d.Name), ServiceState::Stopped);
    EXPECT_EQ(lectures, 3);
    SetServiceManager(nullptr);
}

} // namespace EssaiEtatServicesSysteme
