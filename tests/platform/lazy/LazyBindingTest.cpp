#include <gtest/gtest.h>

#include <cairo.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <zbar.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

#include "lazy/LazyBinding.h"

namespace {

bool isLoaded(const char* soname) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

}  // namespace

// Each suite runs in a process of its own (BATCH_SIZE 1 in CMakeLists.txt):
// the libraries start unloaded.
TEST(LazyBindingTest, ALibraryLoadsOnTheFirstCallOfAnyOfItsFunctions) {
    ASSERT_FALSE(isLoaded("libzbar.so.0"));
    ASSERT_FALSE(isLoaded("libcurl.so.4"));
    const std::size_t before = LazyBinding::loadedLibraries();

    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    ASSERT_NE(scanner, nullptr);
    EXPECT_TRUE(isLoaded("libzbar.so.0"));
    EXPECT_FALSE(isLoaded("libcurl.so.4"));
    EXPECT_EQ(LazyBinding::loadedLibraries(), before + 1);
    zbar::zbar_image_scanner_destroy(scanner);  // bound by the first call, no second load
    EXPECT_EQ(LazyBinding::loadedLibraries(), before + 1);
}

// The first call goes through the binder: variadic calls and floating-point
// arguments reach the real function intact.
TEST(LazyBindingTest, TheFirstCallKeepsEveryArgument) {
    ASSERT_FALSE(isLoaded("libcairo.so.2"));
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, 1.5, -2.25, 3.125, 4.0, -5.5, 6.75);
    EXPECT_EQ(matrix.xx, 1.5);
    EXPECT_EQ(matrix.yx, -2.25);
    EXPECT_EQ(matrix.xy, 3.125);
    EXPECT_EQ(matrix.yy, 4.0);
    EXPECT_EQ(matrix.x0, -5.5);
    EXPECT_EQ(matrix.y0, 6.75);

    ASSERT_FALSE(isLoaded("libcurl.so.4"));
    CURL* easy = curl_easy_init();
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_URL, "http://127.0.0.1:9/lazy"), CURLE_OK);
    char* url = nullptr;
    EXPECT_EQ(curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url), CURLE_OK);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(std::string(url), "http://127.0.0.1:9/lazy");
    curl_easy_cleanup(easy);
}

// A suite of its own, so a process of its own: zbar, loaded above, links
// libjpeg itself. The JPEG codec stays out of a start that shows no
// JPEG; its first call loads it, and a whole compress and decompress then runs
// through the bound stubs.
TEST(LazyCodecBindingTest, TheJpegCodecLoadsWithItsFirstPicture) {
    ASSERT_FALSE(isLoaded("libjpeg.so.62"));
    const std::size_t before = LazyBinding::loadedLibraries();

    jpeg_compress_struct out{};
    jpeg_error_mgr outErrors{};
    out.err = jpeg_std_error(&outErrors);
    EXPECT_TRUE(isLoaded("libjpeg.so.62"));
    EXPECT_EQ(LazyBinding::loadedLibraries(), before + 1);
    ASSERT_NE(outErrors.error_exit, nullptr);
    jpeg_create_compress(&out);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&out, &bytes, &size);
    out.image_width = 4;
    out.image_height = 2;
    out.input_components = 1;
    out.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&out);
    jpeg_set_quality(&out, 100, TRUE);
    jpeg_start_compress(&out, TRUE);
    JSAMPLE row[4] = {0, 80, 160, 240};
    JSAMPROW rows[1] = {row};
    for (int y = 0; y < 2; ++y) jpeg_write_scanlines(&out, rows, 1);
    jpeg_finish_compress(&out);
    jpeg_destroy_compress(&out);
    ASSERT_GT(size, 0U);

    jpeg_decompress_struct in{};
    jpeg_error_mgr inErrors{};
    in.err = jpeg_std_error(&inErrors);
    jpeg_create_decompress(&in);
    jpeg_mem_src(&in, bytes, size);
    ASSERT_EQ(jpeg_read_header(&in, TRUE), JPEG_HEADER_OK);
    jpeg_start_decompress(&in);
    EXPECT_EQ(in.output_width, 4U);
    EXPECT_EQ(in.output_height, 2U);
    JSAMPLE back[4] = {};
    JSAMPROW backRows[1] = {back};
    for (int y = 0; y < 2; ++y) {
        ASSERT_EQ(jpeg_read_scanlines(&in, backRows, 1), 1U);
        for (int x = 0; x < 4; ++x) EXPECT_NEAR(back[x], row[x], 4) << x << "," << y;
    }
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    std::free(bytes);
    EXPECT_EQ(LazyBinding::loadedLibraries(), before + 1);
}

// A library that cannot be loaded ends the program as the loader does when a
// library is missing at start, naming it.
TEST(LazyBindingDeathTest, AMissingLibraryEndsTheProgramNamingIt) {
    static const char* names[] = {"ov_missing_function"};
    static void* slots[] = {nullptr};
    static OvLazyTable table{"libov-missing-lazy.so.0", names, slots, 1, 0};
    EXPECT_EXIT(ov_lazy_bind(&table, 0), ::testing::ExitedWithCode(127), "cannot load library libov-missing-lazy.so.0");
}
