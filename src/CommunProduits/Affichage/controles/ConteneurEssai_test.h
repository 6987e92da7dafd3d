#pragma once
// The tests' plain skinned container, in place of the frames and forms that carry skin data.
#include "CommunProduits/Affichage/controles/ConteneurSkinnable.h"

#include <QWidget>
#include <functional>
#include <vector>

// A plain skinned container: it notes each initialisation, and looks its skin data up at paint
// time as the panels do.
class TConteneurEssai : public TConteneurSkinnable<QWidget>
{
    VW_CLASS(TConteneurEssai, TComposantInterfacable)
public:
    explicit TConteneurEssai(QWidget* AOwner = nullptr, std::vector<TConteneurEssai*>* AJournal = nullptr)
        : inherited(AOwner), FJournal(AJournal)
    {
    }
    ~TConteneurEssai() override
    {
        Destroying();
        if (SurDestruction) SurDestruction();
    }

    int32_t NbInitialisations = 0;
    TVWSkinData* DerniereSkinData = nullptr;
    std::function<void()> SurDestruction;

protected:
    void InitialiserSkinData(TVWSkinData* ASkinData) override
    {
        ++NbInitialisations;
        DerniereSkinData = ASkinData;
        if (FJournal) FJournal->push_back(this);
    }
    void paintEvent(QPaintEvent*) override { InitSkinSiNecessaire(); }

private:
    std::vector<TConteneurEssai*>* FJournal;
};
