#pragma once
// Where the bytes of a base read come from: the base file as it is opened and locked (copied
// into memory first), one stream block of a formatter (a base received whole), or a
// formatter's own stream used as it is.
#include "database/base/NetBase.h"

class TFournisseurFluxLecture : public TAvecInterfaces<TObjetInterfacable, IFournisseurFluxLecture>
{
    VW_CLASS(TFournisseurFluxLecture, TObjetInterfacable)
public:
    TFournisseurFluxLecture() : inherited(true) {}
    ~TFournisseurFluxLecture() override;

    void Preparer(IFichierNetBase* AFichier) override;
    void Restaurer(IFichierNetBase* AFichier) override;

protected:
    virtual void Remplir(TStream* AFlux, IFichierNetBase* AFichier) = 0;
    // A stream ready to read, nil when Remplir fills a new one.
    virtual TStream* GetFlux(IFichierNetBase*) { return nullptr; }
    // The bytes are the whole file, read in its place: the file reads them as its own (a block
    // that does not check is a torn tail or damage; a repair cuts the file itself).
    virtual bool FichierEntier() const { return false; }

private:
    TFichierReseau* FPrecedent = nullptr;    // the file's, given back by Restaurer
    TFichierReseau* FTemporaire = nullptr;   // owned while in place
    bool FPrepare = false;
};

class TFournisseurFluxLectureFichiersVerrouilles : public TFournisseurFluxLecture
{
    VW_CLASS(TFournisseurFluxLectureFichiersVerrouilles, TFournisseurFluxLecture)
protected:
    // A sharer whose file a save replaced copies the new one.
    void Remplir(TStream* AFlux, IFichierNetBase* AFichier) override;
    bool FichierEntier() const override { return true; }
};

class TFournisseurFluxLectureFluxAgglomere : public TFournisseurFluxLecture
{
    VW_CLASS(TFournisseurFluxLectureFluxAgglomere, TFournisseurFluxLecture)
public:
    explicit TFournisseurFluxLectureFluxAgglomere(TBinaryFormatter* AFormateur) : FFormateur(AFormateur) {}

protected:
    void Remplir(TStream* AFlux, IFichierNetBase* AFichier) override;

private:
    TBinaryFormatter* FFormateur;   // the caller's
};

class TFournisseurFluxLectureFluxMemoireBrut : public TFournisseurFluxLecture
{
    VW_CLASS(TFournisseurFluxLectureFluxMemoireBrut, TFournisseurFluxLecture)
public:
    explicit TFournisseurFluxLectureFluxMemoireBrut(IFormatter* AFormateur) : FFormateur(AFormateur) {}

protected:
    void Remplir(TStream*, IFichierNetBase*) override {}
    TStream* GetFlux(IFichierNetBase*) override { return FFormateur->GetFlux(); }

private:
    IFormatter* FFormateur;   // the caller's
};
