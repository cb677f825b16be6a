#include <string>

#include "decorview/decorviewU.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.SetTitle(std::string(kDemoTitle));
    TForm1 form1;
    form1.show();
    return application.Run();
}
