// The screen capture at 1280 x 720, 1920 x 1080 and 3840 x 2160: the copy
// of the screen (CaptureScreen), the engine's JPEG save of the whole
// capture (command 2066), both in a row, and the yardstick: the JPEG
// library's own encode of the same BGRX pixels (jpeg_mem_dest, the engine's
// quality and the library's default subsampling) written to a file in the
// same folder. Capture + save should stay within 1.5 x the yardstick.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "annotate/Scribla.h"
#include "chattools/ScreenCaptureComponent.h"
#include "frame/PluginExports.h"
#include "frame/UIPluginInterfaces.h"
#include "host/StandInHost.h"
#include "support/BenchMain.h"
#include "ui/XParam.h"
#include "win/Clock.h"
#include "win/Module.h"
#include "win/Screen.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

// After the layer's types, which name INT32 already.
#define XMD_H
#include <jpeglib.h>

namespace {

namespace fs = std::filesystem;

// Set in main before any benchmark runs; EngineFile and YardstickFile build their paths from it.
fs::path g_folder;

// A screen of the ladder's size with a picture a capture would see: a
// gradient with window-like blocks (not a flat colour, which encodes for
// free).
class Screen {
 public:
  Screen(int w, int h) : w_(w), h_(h) {
    // The monitor has the same size as the image, so the rectangle used by Capture covers exactly
    // the whole picture.
    qz::win::SetMonitors({qz::win::Monitor{RECT{0, 0, w, h}, RECT{0, 0, 0, 0}, true}});
    // RGB24 takes four bytes a pixel with the top one unused. On a little-endian machine they lie
    // in memory as B, G, R, X, the layout that Yardstick declares to the JPEG library.
    image_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(image_);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.2, 0.4, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.7, 0.3);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 24; ++i) {
      // Fixed arithmetic instead of random numbers, so each run encodes the same picture. Block 3
      // gets 0.11, 0.59, 0.13.
      cairo_set_source_rgb(cr, (i * 37 % 100) / 100.0, (i * 53 % 100) / 100.0, (i * 71 % 100) / 100.0);
      // The modulo wraps the corner back onto the screen: at 1280 x 720 block 14 starts at (78,
      // 134) and measures 256 x 120. Parts past the edge are clipped by cairo.
      cairo_rectangle(cr, (i * 97) % w, (i * 61) % h, w / 5, h / 6);
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Screen keeps its own reference to the surface, which has to live until the destructor has
    // taken it away from the layer again.
    qz::win::SetScreenImage(image_);
    IUIFactory* factory = nullptr;
    GetOlvUIPlugin()->GetFactory(&factory);
    IUIComponent* c = nullptr;
    factory->CreateComponent(L"QzUI.ScreenCapture", &c);
    capture_ = dynamic_cast<CScreenCaptureComponent*>(c);
    IXParam* bag = nullptr;
    CreateXParam(&bag);
    capture_->CreateComponent(bag);
    bag->Release();
    // GetModuleHandleW finds only a module that is already loaded. If the lookup fails, command_
    // stays null and Ready() reports it.
    command_ = reinterpret_cast<ScriblaCommandFn>(GetProcAddress(GetModuleHandleW(L"Scribla.dll"), "ScriblaCommand"));
  }
  // Takes things down in reverse: the capture first, then the screen image is unset, and only then
  // is the surface behind it destroyed.
  ~Screen() {
    capture_->Cancel();
    capture_->DestroyComponent();
    capture_->Release();
    qz::win::SetScreenImage(nullptr);
    cairo_surface_destroy(image_);
    qz::win::SetMonitors({});
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Has to be checked before Save, which calls through command_ with the engine's window.
  bool Ready() const { return capture_ && capture_->EngineWindow() && command_; }
  bool Capture() { return capture_->CaptureScreen(RECT{0, 0, w_, h_}); }
  bool Save(const std::wstring& path) {
    // The struct holds a bare pointer into path, so it is good only while the caller's string
    // lives; here that spans the whole call.
    ScriblaSaveInfo info{kScriblaSaveJpeg, 0, path.c_str(), 0, 0};
    return command_(capture_->EngineWindow(), kScriblaSave, reinterpret_cast<INT_PTR>(&info)) != 0;
  }
  // The yardstick: the library's encode of the screen's BGRX rows, to a file.
  bool Yardstick(const std::string& path) {
    // Cairo may still hold pending drawing; it must be flushed before the pixels are read
    // directly.
    cairo_surface_flush(image_);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // Must be in place before jpeg_create_compress, which can already report errors through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the output itself and enlarges it as
    // needed. The final pointer and size are set by jpeg_finish_compress, and the caller has to
    // free the memory.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w_);
    cinfo.image_height = static_cast<JDIMENSION>(h_);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    // Needs in_color_space to be set already, and resets the quality tables, so jpeg_set_quality
    // has to come after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kScriblaJpegQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    unsigned char* data = cairo_image_surface_get_data(image_);
    const int stride = cairo_image_surface_get_stride(image_);
    while (cinfo.next_scanline < cinfo.image_height) {
      // Steps by cairo's stride, not by width times four, because rows may carry padding.
      JSAMPROW row = data + static_cast<size_t>(cinfo.next_scanline) * stride;
      jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    FILE* f = std::fopen(path.c_str(), "wb");
    // With an item size of 1, fwrite returns bytes, so a short write counts as a failure, as does
    // a file that did not open.
    bool ok = f && std::fwrite(buffer, 1, size, f) == size;
    if (f) std::fclose(f);
    std::free(buffer);
    return ok;
  }

 private:
  int w_, h_;
  cairo_surface_t* image_ = nullptr;
  CScreenCaptureComponent* capture_ = nullptr;
  ScriblaCommandFn command_ = nullptr;
};

int Width(const benchmark::State& s) { return static_cast<int>(s.range(0)); }
int Height(const benchmark::State& s) { return static_cast<int>(s.range(1)); }
std::wstring EngineFile() { return qz::Utf8ToWide((g_folder / "engine.jpg").string()); }
std::string YardstickFile() { return (g_folder / "yardstick.jpg").string(); }

void CaptureScreenOnly(benchmark::State& state) {
  Screen screen(Width(state), Height(state));
  // Leaves before the loop starts, so the size is reported as an error, not as a time.
  if (!screen.Ready()) return state.SkipWithError("no capture");
  for (auto _ : state) benchmark::DoNotOptimize(screen.Capture());
}

void EngineJpegSave(benchmark::State& state) {
  Screen screen(Width(state), Height(state));
  if (!screen.Ready()) return state.SkipWithError("no capture");
  // Leaving the state loop early is allowed here because SkipWithError has been called first. Each
  // save overwrites the same file.
  for (auto _ : state)
    if (!screen.Save(EngineFile())) return state.SkipWithError("save failed");
}

void CaptureAndSave(benchmark::State& state) {
  Screen screen(Width(state), Height(state));
  if (!screen.Ready()) return state.SkipWithError("no capture");
  for (auto _ : state) {
    screen.Capture();
    if (!screen.Save(EngineFile())) return state.SkipWithError("save failed");
  }
}

void YardstickJpeg(benchmark::State& state) {
  // No Ready() check: Yardstick needs only the cairo image, not the capture or the engine.
  Screen screen(Width(state), Height(state));
  for (auto _ : state)
    if (!screen.Yardstick(YardstickFile())) return state.SkipWithError("write failed");
}

void Register() {
  const std::pair<const char*, void (*)(benchmark::State&)> ops[] = {{"CaptureScreen", CaptureScreenOnly},
                                                                     {"EngineJpegSave", EngineJpegSave},
                                                                     {"CaptureAndSave", CaptureAndSave},
                                                                     {"YardstickJpeg", YardstickJpeg}};
  // Each run needs two arguments, width as range(0) and height as range(1), so the sizes are
  // registered directly: four operations at three sizes give twelve benchmarks.
  for (const auto& [name, fn] : ops)
    benchmark::RegisterBenchmark(name, fn)
        ->Args({1280, 720})
        ->Args({1920, 1080})
        ->Args({3840, 2160})
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  // The process id keeps runs that overlap from sharing a folder.
  g_folder = fs::temp_directory_path() / ("qz_capture_bench_" + std::to_string(::getpid()));
  fs::create_directories(g_folder);
  const int rc = qz::bench::HostedBenchmarkMain(argc, argv, "screencapture_bench", Register);
  std::error_code ec;
  // The error_code form does not throw, so a folder that cannot be removed still lets main return
  // the benchmarks' result.
  fs::remove_all(g_folder, ec);
  return rc;
}
