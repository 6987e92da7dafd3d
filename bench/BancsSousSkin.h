#pragma once
// The entry of the benchmarks of skinned windows: an offscreen application under the console's
// look (the skin manager's style), as the console shows its windows.
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "core/DictionnaireExtensions.h"

#include <QApplication>
#include <benchmark/benchmark.h>

inline int ExecuterBancsSousSkin(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    GestionThemesVCL().themeactif = true;
    RefPtr<TGestionSkin> gestion(NewObject<TGestionSkin>(nullptr));
    TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSkin::IID}, static_cast<IGestionSkin*>(gestion.Get()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
    return 0;
}
