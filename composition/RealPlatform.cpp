/*
 * Builds each of the program's real adapters and installs them as the platform services while the
 * object lives. Members are built in declaration order, so system_ exists before the
 * IniFileService that is handed a reference to it.
 */
#include "RealPlatform.h"

#include "platform/audio/QtAudioOutput.h"
#include "platform/cipher/OpenSslCipherService.h"
#include "platform/espeak/EspeakSpeechService.h"
#include "platform/library/DlopenLibraries.h"
#include "platform/qt/QtGuiRuntime.h"
#include "platform/qt/QtSystemServices.h"
#include "platform/settings/IniFileService.h"
#include "platform/settings/ProgramConfiguration.h"
#include "platform/table/SqlCipherTable.h"

RealPlatform::RealPlatform()
    : gui_(std::make_unique<qtgui::GuiRuntime>()),
      system_(std::make_unique<qtgui::SystemServices>()),
      speech_(
          std::make_unique<platform::EspeakSpeechService>([] { return std::make_unique<platform::QtAudioOutput>(); })),
      table_(std::make_unique<platform::SqlCipherTable>()),
      cipher_(std::make_unique<platform::OpenSslCipherService>()),
      ini_(std::make_unique<platform::IniFileService>(*system_)),
      libraries_(std::make_unique<platform::DlopenLibraries>()),
      configuration_(std::make_unique<platform::ProgramConfiguration>())
{
    platform::installServices({gui_.get(), speech_.get(), system_.get(), table_.get(), cipher_.get(), ini_.get(),
                               libraries_.get(), configuration_.get()});
}

// Clearing the installed services before the members are destroyed leaves no service pointing at a
// freed adapter.
RealPlatform::~RealPlatform() { platform::installServices({}); }

int RealPlatform::exitCode() const { return gui_->exitCode(); }
