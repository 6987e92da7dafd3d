#pragma once
// The entry of the benchmarks of widgets and pictures: an offscreen application (unless the
// environment names a platform), what the benchmarks need prepared, then the command line's runs.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <functional>

inline int ExecuterBancsQt(int argc, char** argv, const std::function<void()>& APreparer = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (APreparer) APreparer();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
