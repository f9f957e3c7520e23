/*
 * Casts the framework's registered application object to App, passing nullptr through and throwing
 * on any other type.
 */
#include "shell/app.h"

#include "framework/exceptions.h"

class App* App() {
  framework::Application* app = framework::GetAppObject();
  if (app == nullptr) return nullptr;
  auto* ours = dynamic_cast<class App*>(app);
  if (ours == nullptr) throw framework::TypeMismatchException("The application object is not an App.");
  return ours;
}
