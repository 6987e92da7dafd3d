/*
 * Moves bytes through one position-based interface over memory, Qt devices, files and embedded
 * resources. Read and Write report short counts, which ReadBuffer and WriteBuffer turn into
 * exceptions. Memory streams keep the data size apart from the capacity, and the resource stream
 * fills that same kind of buffer once, at construction. File streams add opening, reopening and
 * resizing to the device stream, and a failed open raises with a Windows message.
 */
#include "core/Stream.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/Format.h"
#include "core/ErreursWindows.h"
#include "platform/WindowsErrors.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <limits>

VW_RESOURCESTRING(SErreurLectureFlux, "Erreur de lecture du flux");
VW_RESOURCESTRING(SErreurEcritureFlux, "Erreur d'écriture dans le flux");
VW_RESOURCESTRING(STailleFluxNonModifiable, "La taille de ce flux ne peut pas être modifiée");
VW_RESOURCESTRING(SCreationFichierImpossible, "Impossible de créer le fichier \"%s\". %s");
VW_RESOURCESTRING(SOuvertureFichierImpossible, "Impossible d'ouvrir le fichier \"%s\". %s");
VW_RESOURCESTRING(SRessourceIntrouvable, "Ressource %s introuvable");
VW_RESOURCESTRING(SMemoireFluxInsuffisante, "Mémoire insuffisante pour le flux");

int64_t TStream::GetSize()
{
    // The end is found by moving there, so the position is saved first and put back afterwards.
    const int64_t pos = GetPosition();
    const int64_t taille = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return taille;
}

void TStream::SetSize(int64_t)
{
    throw EWriteError(LoadResString(STailleFluxNonModifiable));
}

void TStream::AjusterCapacite(int64_t) {}

int64_t TStream::Restant()
{
    return std::max<int64_t>(0, GetSize() - GetPosition());
}

void TStream::ReadBuffer(void* ABuffer, int64_t ACount)
{
    // A count of zero or less succeeds without a call to Read. After a short read the position is
    // not put back: the bytes that did arrive stay consumed.
    if (ACount > 0 && Read(ABuffer, ACount) != ACount) throw EReadError(LoadResString(SErreurLectureFlux));
}

void TStream::WriteBuffer(const void* ABuffer, int64_t ACount)
{
    if (ACount > 0 && Write(ABuffer, ACount) != ACount) throw EWriteError(LoadResString(SErreurEcritureFlux));
}

int64_t TMemoryStream::Read(void* ABuffer, int64_t ACount)
{
    if (FPosition < 0) return 0;
    // Negative when the position lies past the end: size 7 and position 10 give -3, which reads as
    // nothing.
    const int64_t n = std::min(ACount, FTaille - FPosition);
    if (n <= 0) return 0;
    std::memcpy(ABuffer, FTampon.constData() + FPosition, size_t(n));
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Write(const void* ABuffer, int64_t ACount)
{
    if (ACount <= 0 || FPosition < 0) return 0;
    const int64_t fin = FPosition + ACount;
    // Asking for at least double keeps a run of small writes from reallocating each time: with 256
    // bytes full, one more byte grows the buffer to 512.
    if (fin > FTampon.size()) AjusterCapacite(std::max(fin, int64_t(FTampon.size()) * 2));
    // data() detaches a buffer still shared with another QByteArray, so the write leaves that
    // array's bytes alone.
    char* m = FTampon.data();
    // The buffer past the size can hold uninitialised bytes or remains of longer content, so the
    // gap is cleared before it becomes data.
    if (FPosition > FTaille) std::memset(m + FTaille, 0, size_t(FPosition - FTaille));
    std::memcpy(m + FPosition, ABuffer, size_t(ACount));
    FPosition = fin;
    if (fin > FTaille) FTaille = fin;
    return ACount;
}

int64_t TMemoryStream::Seek(int64_t AOffset, TSeekOrigin AOrigin)
{
    // No bounds are applied: a position may end up negative or past the end, and Read, Write and
    // Restant each deal with that.
    switch (AOrigin) {
    case TSeekOrigin::soBeginning: FPosition = AOffset; break;
    case TSeekOrigin::soCurrent: FPosition += AOffset; break;
    case TSeekOrigin::soEnd: FPosition = FTaille + AOffset; break;
    }
    return FPosition;
}

char* TMemoryStream::PlaceEnFin(int64_t ANombre)
{
    // AjouterEcrits sets the size to the new position, so encoding in place anywhere but at the
    // end would cut off the data behind it.
    if (ANombre < 0 || FPosition != FTaille) return nullptr;
    const int64_t fin = FPosition + ANombre;
    if (fin > FTampon.size()) AjusterCapacite(std::max(fin, int64_t(FTampon.size()) * 2));
    // The pointer is good only until the buffer is next grown, replaced or cleared.
    return FTampon.data() + FPosition;
}

void TMemoryStream::SetSize(int64_t ATaille)
{
    if (ATaille < 0) ATaille = 0;
    if (ATaille > FTampon.size()) AjusterCapacite(ATaille);
    // Shrinking keeps the old bytes in the buffer, so a later growth must clear them or they would
    // come back as data.
    if (ATaille > FTaille) std::memset(FTampon.data() + FTaille, 0, size_t(ATaille - FTaille));
    FTaille = ATaille;
    if (FPosition > FTaille) FPosition = FTaille;
}

void TMemoryStream::AjusterCapacite(int64_t ACapacite)
{
    if (ACapacite <= FTampon.size()) return;
    // With the capacity held to half the maximum, the doubling in Write and PlaceEnFin cannot
    // overflow.
    if (ACapacite > int64_t(std::numeric_limits<qsizetype>::max() / 2)) throw EOutOfMemory(LoadResString(SMemoireFluxInsuffisante));
    FTampon.resize(qsizetype(std::max<int64_t>(ACapacite, 256)));
}

void TMemoryStream::Clear()
{
    FTampon.clear();
    FTaille = 0;
    FPosition = 0;
}

void TMemoryStream::Reinitialiser(const QByteArray& AOctets)
{
    // With no new bytes, a buffer of the stream's own stays as spare room; a shared one is
    // dropped, since writing to it would first copy its old contents.
    if (!AOctets.isEmpty() || !FTampon.isDetached()) FTampon = AOctets;
    FTaille = AOctets.size();
    FPosition = 0;
}

TBytesStream::TBytesStream(const QByteArray& AOctets)
{
    FTampon = AOctets;
    FTaille = AOctets.size();
}

int64_t TDeviceStream::Read(void* ABuffer, int64_t ACount)
{
    if (ACount <= 0) return 0;
    int64_t total = 0;
    // A device may hand over less than asked in one call, so reading goes on until the count is
    // met. End of data, an error, or a sequential device with nothing available yet stops it with
    // the partial total.
    while (total < ACount) {
        const qint64 n = FDevice->read(static_cast<char*>(ABuffer) + total, ACount - total);
        if (n <= 0) break;
        total += n;
    }
    return total;
}

int64_t TDeviceStream::Write(const void* ABuffer, int64_t ACount)
{
    if (ACount <= 0) return 0;
    const qint64 n = FDevice->write(static_cast<const char*>(ABuffer), ACount);
    // An error counts as no bytes written, which makes WriteBuffer raise.
    return n < 0 ? 0 : n;
}

int64_t TDeviceStream::Seek(int64_t AOffset, TSeekOrigin AOrigin)
{
    // A sequential device cannot be positioned: the request is ignored, and Qt reports position 0
    // for it.
    if (FDevice->isSequential()) return FDevice->pos();
    int64_t cible = AOffset;
    if (AOrigin == TSeekOrigin::soCurrent) cible += FDevice->pos();
    else if (AOrigin == TSeekOrigin::soEnd) cible += FDevice->size();
    FDevice->seek(cible);
    return FDevice->pos();
}

int64_t TDeviceStream::GetSize()
{
    return FDevice->size();
}

int64_t TDeviceStream::Restant()
{
    if (FDevice->isSequential()) return -1;
    return std::max<int64_t>(0, FDevice->size() - FDevice->pos());
}

namespace {
// The Windows code that says why a file could not be opened.
uint32_t CodeEchecOuverture(const QString& AFileName, bool ACreation)
{
    // A missing directory also makes the file missing, so it is tested first. Whatever remains,
    // such as a path that names a directory, is reported as access denied.
    const QFileInfo info(AFileName);
    if (!info.absoluteDir().exists()) return WinErr::ERROR_PATH_NOT_FOUND;
    if (!ACreation && !info.exists()) return WinErr::ERROR_FILE_NOT_FOUND;
    return WinErr::ERROR_ACCESS_DENIED;
}
} // namespace

TFileStream::TFileStream(const QString& AFileName, uint16_t AMode)
    : TFileStream(std::make_unique<QFile>(AFileName), AFileName, AMode)
{
}

// The base is built before the members, so it takes the raw pointer while AFichier still owns the
// file; moving the ownership to FFichier leaves that pointer valid.
TFileStream::TFileStream(std::unique_ptr<QFile> AFichier, const QString& AFileName, uint16_t AMode)
    : TDeviceStream(AFichier.get()), FFichier(std::move(AFichier)), FFileName(AFileName), FMode(AMode)
{
    Ouvrir(FMode == ModesFichier::fmCreate);
}

// Defaulted here, where QFile is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
TFileStream::~TFileStream() = default;

void TFileStream::Ouvrir(bool AVider)
{
    QIODevice::OpenMode mode;
    switch (FMode & 0x0003) {
    case ModesFichier::fmOpenWrite: mode = QIODevice::WriteOnly; break;
    case ModesFichier::fmOpenReadWrite: mode = QIODevice::ReadWrite; break;
    default: mode = QIODevice::ReadOnly; break;
    }
    const bool creation = FMode == ModesFichier::fmCreate;
    // The low two bits of fmCreate (0xFF00) are 0, which the switch takes for read-only, so
    // creation sets its own mode.
    if (creation) mode = QIODevice::ReadWrite;
    if (AVider) mode |= QIODevice::Truncate;
    // Only a creation may bring a file into being.
    if (!creation && !QFileInfo::exists(FFileName)) mode |= QIODevice::ExistingOnly;
    if (!FFichier->open(mode)) {
        const QString raison = MessageSystemeErreurWindows(int32_t(CodeEchecOuverture(FFileName, creation))) + QLatin1Char('.');
        if (creation) throw EFCreateError(Format(LoadResString(SCreationFichierImpossible), FFileName, raison));
        throw EFOpenError(Format(LoadResString(SOuvertureFichierImpossible), FFileName, raison));
    }
}

void TFileStream::Rouvrir()
{
    FFichier->close();
    // If this raises, the stream stays closed.
    Ouvrir(false);
    FFichier->seek(FFichier->size());
}

void TFileStream::SetSize(int64_t ATaille)
{
    if (!FFichier->resize(std::max<int64_t>(ATaille, 0))) throw EWriteError(LoadResString(SErreurEcritureFlux));
}

TResourceStream::TResourceStream(const QString& ANom)
{
    // A name such as "logo" becomes ":/logo"; one that already starts with a colon is used as
    // given.
    QFile f(ANom.startsWith(QLatin1Char(':')) ? ANom : QStringLiteral(":/") + ANom);
    if (!f.open(QIODevice::ReadOnly)) throw EResNotFound(Format(LoadResString(SRessourceIntrouvable), ANom));
    FTampon = f.readAll();
    // Filling FTampon directly sets only the capacity; without this line the stream would look
    // empty.
    FTaille = FTampon.size();
}
