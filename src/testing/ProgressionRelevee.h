#pragma once
// A progress that keeps the bounds and the position a long job gives it, and stops the job when
// a test asks: what the tests of a job's progress look at.
#include "core/execution/Progression.h"
#include <QRect>

class TProgressionRelevee : public TAvecInterfaces<TObjetInterfacable, IProgression>
{
    VW_CLASS(TProgressionRelevee, TObjetInterfacable)
public:
    TProgressionRelevee() : inherited(true) {}
    int32_t Valeur = 0, Min = 0, Max = 0;
    bool Interrompre = false;

    bool Interruption() override { return Interrompre; }
    void NettoyerInterruption() override {}
    void SetTitre(const QString&) override {}
    void SetTexteInfo(const QString&) override {}
    int32_t GetValeur() override { return Valeur; }
    void SetValeur(int32_t AValeur) override { Valeur = AValeur; }
    int32_t GetValeurMin() override { return Min; }
    void SetValeurMin(int32_t AValeur) override { Min = AValeur; }
    int32_t GetValeurMax() override { return Max; }
    void SetValeurMax(int32_t AValeur) override { Max = AValeur; }
    void Avancer(int32_t APas) override { Valeur += APas; }
    TVWPatienceOptions GetOptions() override { return {}; }
    void SetOptions(TVWPatienceOptions) override {}
    bool EstAffiche() override { return false; }
    QRect GetScreenRect() override { return {}; }
    void Afficher() override {}
    void Masquer() override {}
};
