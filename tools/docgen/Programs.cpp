/*
 * Lists the programs to document; the two viewer and studio entries appear only when their macro
 * is defined, which guards both the include and the call.
 */
#include "tools/docgen/Programs.h"

#include "tools/decorscene/DecorScene.h"
#include "tools/render/RenderRequest.h"
#include "tools/zrl/Zrl.h"
#ifdef DOCGEN_WITH_DECORVIEW
#include "decorview/DecorViewDoc.h"
#endif
#ifdef DOCGEN_WITH_DECORSTUDIO
#include "decorstudio/DecorStudioDoc.h"
#endif

std::vector<cli::ProgramDoc> InstalledPrograms() {
    return {
#ifdef DOCGEN_WITH_DECORVIEW
        DecorViewDoc(),
#endif
#ifdef DOCGEN_WITH_DECORSTUDIO
        DecorStudioDoc(),
#endif
        decorscene::DecorSceneProgramDoc(),
        render::RenderProgramDoc(),
        zrl::ZrlDoc(),
    };
}
