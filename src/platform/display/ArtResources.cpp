// The artwork under assets/art/ is compiled into this target as Qt resources (":/art/...").
namespace platform {
int artResourcesLinked() {
    return 1;
}
}  // namespace platform
