#include "database/base/FichierReseau.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include <QFileInfo>
#include <QThread>
#include <cstring>
#include <unistd.h>

VW_RESOURCESTRING(SImpossibleCreerFichier, "Impossible de créer le fichier %s");
VW_RESOURCESTRING(SVerrouIllisible, "Le fichier de verrouillage %s ne peut pas être lu : le fichier %s n'est pas ouvert sans ses verrous");

namespace {

constexpr int64_t TailleMorceauCopie = 1048576;

[[noreturn]] void ErreurCreation(const QString& ANomFichier)
{
    throw EFCreateError(Format(LoadResString(SImpossibleCreerFichier), {QFileInfo(ANomFichier).absoluteFilePath()}));
}

} // namespace

// ---- TFluxFichierPartage

int64_t TFluxFichierPartage::Read(void* ABuffer, int64_t ACount)
{
    char* d = static_cast<char*>(ABuffer);
    int64_t lu = 0;
    while (lu < ACount) {
        const int64_t finTampon = FDebutTampon + FTampon.size();
        if (FPosition >= FDebutTampon && FPosition < finTampon) {
            const int64_t n = std::min(ACount - lu, finTampon - FPosition);
            std::memcpy(d + lu, FTampon.constData() + (FPosition - FDebutTampon), size_t(n));
            FPosition += n;
            lu += n;
            continue;
        }
        if (ACount - lu >= TailleTampon) {
            const int64_t n = FFichier->ReadAt(d + lu, ACount - lu, FPosition);
            if (n > 0) {
                FPosition += n;
                lu += n;
            }
            break;
        }
        FTampon.resize(TailleTampon);
        const int64_t n = FFichier->ReadAt(FTampon.data(), TailleTampon, FPosition);
        if (n <= 0) {
            FTampon.clear();
            break;
        }
        FTampon.resize(qsizetype(n));
        FDebutTampon = FPosition;
        FTailleConnue = FFichier->Size();
    }
    return lu;
}

int64_t TFluxFichierPartage::Write(const void* ABuffer, int64_t ACount)
{
    if (ACount <= 0) return 0;
    OublierLecture();
    const int64_t n = std::max<int64_t>(FFichier->WriteAt(ABuffer, ACount, FPosition), 0);
    FPosition += n;
    if (FTailleEcrite >= 0) FTailleEcrite = std::max(FTailleEcrite, FPosition);
    return n;
}

int64_t TFluxFichierPartage::Seek(int64_t AOffset, TSeekOrigin AOrigin)
{
    const int64_t base = AOrigin == TSeekOrigin::soBeginning ? 0 : AOrigin == TSeekOrigin::soCurrent ? FPosition : GetSize();
    FPosition = std::max<int64_t>(base + AOffset, 0);
    return FPosition;
}

int64_t TFluxFichierPartage::GetSize()
{
    // an append asks for the end at every commit: no system call while only we write
    if (FTailleEcrite >= 0) return FTailleEcrite;
    const int64_t taille = FFichier->Size();
    if (FSeulEcrivain) FTailleEcrite = taille;
    return taille;
}

void TFluxFichierPartage::SetSize(int64_t ATaille)
{
    Oublier();
    if (!FFichier->Truncate(std::max<int64_t>(ATaille, 0))) throw EWriteError(QStringLiteral("Erreur d'écriture dans le flux"));
    if (FSeulEcrivain) FTailleEcrite = std::max<int64_t>(ATaille, 0);
    if (FPosition > ATaille) FPosition = std::max<int64_t>(ATaille, 0);
}

int64_t TFluxFichierPartage::Restant()
{
    if (FTailleConnue < 0) FTailleConnue = FFichier->Size();
    return FTailleConnue > FPosition ? FTailleConnue - FPosition : 0;
}

void TFluxFichierPartage::OublierLecture()
{
    FTampon.clear();
    FTailleConnue = -1;
}

void TFluxFichierPartage::Oublier()
{
    OublierLecture();
    FTailleEcrite = -1;
}

// ---- TFichierReseau

TFichierReseau::TypeDroitsOuverture TFichierReseau::DroitsOuverture(int32_t AMode)
{
    switch (AMode) {
    case 1: return {0x40, false, true, true};
    case 2: return {0x22, true, true, false};
    case 3: return {0x12, true, false, false};
    default: return {0x20, false, true, false};
    }
}

TFichierReseau::TFichierReseau(TStream* AFlux, bool ALibererFlux)
    : inherited(false), FFormateur(NewObject<TBinaryFormatter>(QStringConverter::Utf8, AFlux, ALibererFlux))
{
}

TFichierReseau::~TFichierReseau()
{
    FreeObject(FFormateur);
}

TFichierReseau* TFichierReseau::CreateFichier(const QString& AFileName, int32_t AMode, bool ACreer, bool AEcraser,
                                              bool AInsister)
{
    const QString chemin = QFileInfo(AFileName).absoluteFilePath();
    const bool existe = QFileInfo::exists(chemin);
    if (!existe && !ACreer) ErreurCreation(chemin);
    const TypeDroitsOuverture droits = DroitsOuverture(AMode);
    // The old file is never touched here: a replacement writes a new file beside it, and a
    // failed opening leaves it as it was.
    for (int32_t essai = 1;; ++essai) {
        uint32_t erreur = 0;
        std::unique_ptr<SharedFile> f =
            SharedFile::Open(chemin, droits.Ecriture || AEcraser, droits.PartageLecture, droits.PartageEcriture, ACreer,
                             AEcraser && existe, erreur);
        if (f) {
            const bool seulEcrivain = (droits.Ecriture || AEcraser) && !droits.PartageEcriture;
            TFichierReseau* r = NewObject<TFichierReseau>(NewObject<TFluxFichierPartage>(std::move(f), seulEcrivain), true);
            r->FNomFichier = chemin;
            return r;
        }
        if (erreur == SharedFile::ErrorLockFileUnreadable)
            throw EFCreateError(Format(LoadResString(SVerrouIllisible), {SharedFile::LockFileOf(chemin), chemin}));
        if (!AInsister || essai >= NombreEssaisOuverture) ErreurCreation(chemin);
        QThread::msleep(PauseEssaisOuvertureMs);
    }
}

TFichierReseau* TFichierReseau::CreateCopie(TFichierReseau* ASource, const QString& AFileName, int32_t AMode,
                                            bool ACreer, bool AEcraser, bool AInsister)
{
    std::unique_ptr<TFichierReseau, FreeObjectDeleter> r(CreateFichier(AFileName, AMode, ACreer, AEcraser, AInsister));
    TStream* source = ASource ? ASource->GetFlux() : nullptr;
    if (source && source->GetSize() > 0) {
        TStream* dest = r->GetFlux();
        source->SetPosition(0);
        QByteArray morceau(int(std::min<int64_t>(TailleMorceauCopie, source->GetSize())), Qt::Uninitialized);
        for (;;) {
            const int64_t n = source->Read(morceau.data(), morceau.size());
            if (n <= 0) break;
            dest->WriteBuffer(morceau.constData(), n);
        }
    }
    r->Valider();
    return r.release();
}

TFluxFichierPartage* TFichierReseau::GetFluxFichier() const
{
    TStream* f = GetFlux();
    return f && f->InheritsFrom(TFluxFichierPartage::StaticClass()) ? static_cast<TFluxFichierPartage*>(f) : nullptr;
}

bool TFichierReseau::SuivreRemplacement()
{
    TFluxFichierPartage* f = GetFluxFichier();
    if (!f || f->Fichier()->CanWrite() || !f->Fichier()->Replaced() || !f->Fichier()->Reopen()) return false;
    f->Oublier();
    return true;
}

bool TFichierReseau::FichierAccessible()
{
    try {
        TFluxFichierPartage* f = GetFluxFichier();
        return f && f->Fichier()->Valid();
    } catch (...) {
        return false;
    }
}

void TFichierReseau::Valider()
{
    if (TFluxFichierPartage* f = GetFluxFichier()) {
        const uint32_t e = f->Fichier()->Commit();
        f->Oublier();
        if (e != 0) ErreurCreation(FNomFichier);
    }
}

uint32_t TFichierReseau::RemplacerContenu(const QByteArray& AOctets)
{
    if (TFluxFichierPartage* f = GetFluxFichier()) {
        const uint32_t e = f->Fichier()->ReplaceContent(AOctets);
        f->Oublier();
        f->Seek(0, TSeekOrigin::soEnd);
        return e;
    }
    TStream* flux = GetFlux();
    try {
        flux->SetSize(0);
        flux->SetPosition(0);
        flux->WriteBuffer(AOctets.constData(), AOctets.size());
    } catch (const Exception&) {
        return 112;   // ERROR_DISK_FULL
    }
    return 0;
}

bool TFichierReseau::GetInterface(const TGUID& AIid, void** AObj)
{
    if (AIid == IFormatter::IID || AIid == IBinaryFormatter::IID)
        return FFormateur->QueryInterface(AIid, AObj) == S_OK;
    return inherited::GetInterface(AIid, AObj);
}
