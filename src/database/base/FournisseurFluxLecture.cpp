#include "database/base/FournisseurFluxLecture.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "database/base/FichierNetBase.h"

VW_RESOURCESTRING(SFichierNonVerrouille, "Fichier %s non verrouillé");
VW_RESOURCESTRING(SCopieIncomplete, "Copie incomplète du fichier %s");

namespace {
constexpr int64_t TailleMorceau = 1048576;
}

TFournisseurFluxLecture::~TFournisseurFluxLecture()
{
    FreeAndNil(FTemporaire);
}

void TFournisseurFluxLecture::Preparer(IFichierNetBase* AFichier)
{
    TStream* flux = GetFlux(AFichier);
    const bool possede = flux == nullptr;
    if (possede) flux = NewObject<TBytesStream>();
    std::unique_ptr<TFichierReseau, FreeObjectDeleter> f(NewObject<TFichierReseau>(flux, possede));
    Remplir(flux, AFichier);
    flux->SetPosition(0);
    FTemporaire = f.release();
    FPrecedent = AFichier->EchangerFichierReseau(FTemporaire);
    FPrepare = true;
    if (auto* fichier = dynamic_cast<TFichierNetBase*>(AFichier); fichier && FichierEntier()) fichier->SetFichierEnPlace(FPrecedent);
}

void TFournisseurFluxLecture::Restaurer(IFichierNetBase* AFichier)
{
    if (!std::exchange(FPrepare, false)) return;
    if (auto* fichier = dynamic_cast<TFichierNetBase*>(AFichier)) fichier->SetFichierEnPlace(nullptr);
    TFichierReseau* enPlace = AFichier->EchangerFichierReseau(std::exchange(FPrecedent, nullptr));
    // the file may have dropped the temporary one itself; only ours is freed
    if (enPlace == FTemporaire) FreeAndNil(FTemporaire);
    else FTemporaire = nullptr;
}

void TFournisseurFluxLectureFichiersVerrouilles::Remplir(TStream* AFlux, IFichierNetBase* AFichier)
{
    TFichierReseau* f = AFichier->GetFichierReseau();
    if (!f || !AFichier->EstOuvert())
        throw EExceptionLectureFichier(Format(LoadResString(SFichierNonVerrouille), {AFichier->GetNomFichier()}));
    f->SuivreRemplacement();
    TStream* source = f->GetFlux();
    const int64_t taille = source->GetSize();
    source->SetPosition(0);
    QByteArray morceau;
    int64_t copie = 0;
    while (copie < taille) {
        morceau.resize(qsizetype(std::min(TailleMorceau, taille - copie)));
        const int64_t lu = source->Read(morceau.data(), morceau.size());
        if (lu <= 0) break;
        AFlux->Write(morceau.constData(), lu);
        copie += lu;
    }
    if (copie < taille)
        throw EExceptionLectureFichier(Format(LoadResString(SCopieIncomplete), {AFichier->GetNomFichier()}));
}

void TFournisseurFluxLectureFluxAgglomere::Remplir(TStream* AFlux, IFichierNetBase*)
{
    FFormateur->LireFlux(AFlux);
}
