// The Metasequoia reader: what a well-formed model gives, and that every kind of damaged
// text gives a fault instead of a crash or a partial model.
#include "platform/formats/mqo_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The model that three of the tests below share, so a changed value here changes their
// expectations too. Besides plain data it holds what the reader must get through: CRLF line ends,
// nested chunks the tests expect nothing from (Scene, vertexattr), a material name with a space
// and brackets in it, a face of two corners, and a face without M. The truncation test finds the
// end by the first "Eof", so that word must not appear earlier in the text.
const char* const kTwoObjects =
    "Metasequoia Document\r\n"
    "Format Text Ver 1.0\r\n"
    "\r\n"
    "Scene {\r\n"
    "\tpos 0.0000 0.0000 1500.0000\r\n"
    "\tdirlights 1 {\r\n"
    "\t\tlight {\r\n"
    "\t\t\tdir 0.408 0.408 0.816\r\n"
    "\t\t}\r\n"
    "\t}\r\n"
    "}\r\n"
    "Material 2 {\r\n"
    "\t\"sun\" shader(3) col(1.000 0.900 0.400 1.000) dif(0.800) amb(0.600) emi(1.000) "
    "spc(0.100) power(12.00)\r\n"
    "\t\"rock (grey)\" col(0.5 0.5 0.5 1) tex(\"rock map.png\")\r\n"
    "}\r\n"
    "Object \"quad\" {\r\n"
    "\tdepth 0\r\n"
    "\tfacet 30.0\r\n"
    "\tvertex 4 {\r\n"
    "\t\t0 0 0\r\n"
    "\t\t1 0 0\r\n"
    "\t\t1 1 0\r\n"
    "\t\t0 1 0\r\n"
    "\t}\r\n"
    "\tface 1 {\r\n"
    "\t\t4 V(0 1 2 3) M(1) UV(0 0 1 0 1 1 0 1)\r\n"
    "\t}\r\n"
    "}\r\n"
    "Object \"tri\" {\r\n"
    "\tshading 0\r\n"
    "\tvertex 3 {\r\n"
    "\t\t5 5 5\r\n"
    "\t\t6 5 5\r\n"
    "\t\t5 6 5\r\n"
    "\t}\r\n"
    "\tvertexattr {\r\n"
    "\t\tuid {\r\n"
    "\t\t\t1\r\n"
    "\t\t}\r\n"
    "\t}\r\n"
    "\tface 3 {\r\n"
    "\t\t3 V(0 1 2) M(0)\r\n"
    "\t\t2 V(0 1)\r\n"
    "\t\t3 V(2 1 0)\r\n"
    "\t}\r\n"
    "}\r\n"
    "Eof\r\n";

TEST(MqoReader, ReadsMaterialsObjectsAndFaces) {
    const MqoMesh mesh = mqoParse(kTwoObjects);
    // A faulted mesh has empty lists, so the test must stop here before it indexes into them.
    ASSERT_FALSE(mesh.fault);

    ASSERT_EQ(mesh.materials.size(), 2u);
    const MqoMaterial& sun = mesh.materials[0];
    EXPECT_FLOAT_EQ(sun.colour[1], 0.9f);
    EXPECT_FLOAT_EQ(sun.colour[2], 0.4f);
    EXPECT_FLOAT_EQ(sun.diffuse, 0.8f);
    EXPECT_FLOAT_EQ(sun.ambient, 0.6f);
    EXPECT_FLOAT_EQ(sun.emissive, 1.0f);
    EXPECT_FLOAT_EQ(sun.specular, 0.1f);
    EXPECT_FLOAT_EQ(sun.power, 12.0f);
    EXPECT_TRUE(sun.texture.empty());
    EXPECT_EQ(mesh.materials[1].texture, "rock map.png");
    EXPECT_FLOAT_EQ(mesh.materials[1].emissive, 0.0f);  // absent: the default

    ASSERT_EQ(mesh.objects.size(), 2u);
    EXPECT_EQ(mesh.objects[0].name, "quad");
    EXPECT_FLOAT_EQ(mesh.objects[0].facetDeg, 30.0f);
    EXPECT_TRUE(mesh.objects[0].smooth);
    EXPECT_FALSE(mesh.objects[1].smooth);

    ASSERT_EQ(mesh.vertices.size(), 7u);
    // Vertices of both objects lie in one list in file order: the quad's four come first, so index
    // 5 is the second vertex of "tri", "6 5 5".
    EXPECT_FLOAT_EQ(mesh.vertices[5].x, 6.0f);

    // The quad becomes two triangles sharing its first corner; the line is skipped; the
    // second object's indices are moved past the first object's vertices.
    ASSERT_EQ(mesh.triangles.size(), 4u);
    const MqoTriangle& a = mesh.triangles[0];
    const MqoTriangle& b = mesh.triangles[1];
    EXPECT_EQ(a.vertex[0], 0);
    EXPECT_EQ(a.vertex[1], 1);
    EXPECT_EQ(a.vertex[2], 2);
    EXPECT_EQ(b.vertex[0], 0);
    EXPECT_EQ(b.vertex[1], 2);
    EXPECT_EQ(b.vertex[2], 3);
    // Image positions follow the polygon's corner, not the place in the triangle. Corner 2 of the
    // second triangle is corner 3 of the quad, which has the fourth UV pair, 0 1.
    EXPECT_FLOAT_EQ(b.uv[2][0], 0.0f);
    EXPECT_FLOAT_EQ(b.uv[2][1], 1.0f);
    EXPECT_FLOAT_EQ(a.uv[1][0], 1.0f);
    EXPECT_EQ(a.material, 1);
    EXPECT_EQ(a.object, 0);
    // The first face of "tri": its indices 0 1 2 become 4 5 6 after the quad's four vertices,
    // while M(0) stays as written because materials are shared by the whole file.
    const MqoTriangle& c = mesh.triangles[2];
    EXPECT_EQ(c.vertex[0], 4);
    EXPECT_EQ(c.vertex[2], 6);
    EXPECT_EQ(c.material, 0);
    EXPECT_EQ(c.object, 1);
    // This face has no M, and -1 marks that, distinct from material 0.
    EXPECT_EQ(mesh.triangles[3].material, -1);
}

// A polygon of n corners gives n - 2 triangles around its first corner; here 0 1 2, 0 2 3 and 0 3
// 4. The text also uses bare LF line ends and format version 1.1, unlike the shared model.
TEST(MqoReader, LargerPolygonsBecomeFans) {
    const MqoMesh mesh = mqoParse(
        "Metasequoia Document\nFormat Text Ver 1.1\nObject \"p\" {\nvertex 5 {\n0 0 0\n1 0 0\n"
        "2 1 0\n1 2 0\n0 1 0\n}\nface 1 {\n5 V(0 1 2 3 4)\n}\n}\nEof\n");
    ASSERT_FALSE(mesh.fault);
    ASSERT_EQ(mesh.triangles.size(), 3u);
    EXPECT_EQ(mesh.triangles[2].vertex[0], 0);
    EXPECT_EQ(mesh.triangles[2].vertex[1], 3);
    EXPECT_EQ(mesh.triangles[2].vertex[2], 4);
}

// Only the Eof mark proves a file whole: a cut just after the last object's closing brace leaves
// every chunk complete and must still be a fault. The longest cut tried ends in "Eo"; the line end
// after "Eof" is not required.
TEST(MqoReader, EveryTruncationIsAFault) {
    const std::string text = kTwoObjects;
    const std::size_t eof = text.find("Eof");
    for (std::size_t length = 0; length < eof + 3; ++length) {
        SCOPED_TRACE(length);
        // The view does not end in a null byte: the rest of the model follows it in memory. A
        // reader that looked past the given length would find the missing text and report no
        // fault.
        EXPECT_TRUE(mqoParse(std::string_view(text.data(), length)).fault);
    }
    EXPECT_FALSE(mqoParse(std::string_view(text.data(), eof + 3)).fault);
}

TEST(MqoReader, DamagedTextIsAFault) {
    // The first byte is null, so the case below passes the length explicitly; built as a plain C
    // string it would be empty and repeat the first case. The subtracted 1 drops the literal's own
    // terminator.
    static const char kGarbage[] = "\x00\xff{}}((\"\"\n\x7f\x80";
    const std::string head = "Metasequoia Document\nFormat Text Ver 1.0\n";
    // Leaves the object open so that a case can add its face chunk and the closing brace. With
    // three vertices, 3 is the lowest index out of range.
    const std::string object = "Object \"o\" {\nvertex 3 {\n0 0 0\n1 0 0\n0 1 0\n}\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"wrong header", "Metasequoia Dokument\nFormat Text Ver 1.0\nEof\n"},
        {"binary format", "Metasequoia Document\nFormat Binary Ver 1.0\nEof\n"},
        {"stray close", head + "}\nEof\n"},
        {"vertex count larger than given", head + "Object \"o\" {\nvertex 4 {\n0 0 0\n}\n}\nEof\n"},
        {"vertex count smaller than given", head + "Object \"o\" {\nvertex 1 {\n0 0 0\n1 1 1\n}\n}\nEof\n"},
        {"huge vertex count", head + "Object \"o\" {\nvertex 2147483647 {\n0 0 0\n}\n}\nEof\n"},
        {"vertex count past 32 bits", head + "Object \"o\" {\nvertex 99999999999 {\n}\n}\nEof\n"},
        {"negative face count", head + object + "face -1 {\n}\n}\nEof\n"},
        {"huge face count", head + object + "face 2000000000 {\n3 V(0 1 2)\n}\n}\nEof\n"},
        {"huge material count", head + "Material 100000000 {\n\"m\" col(1 1 1 1)\n}\nEof\n"},
        {"vertex index out of range", head + object + "face 1 {\n3 V(0 1 3)\n}\n}\nEof\n"},
        {"negative vertex index", head + object + "face 1 {\n3 V(0 -1 2)\n}\n}\nEof\n"},
        {"too few indices", head + object + "face 1 {\n3 V(0 1)\n}\n}\nEof\n"},
        {"too many indices", head + object + "face 1 {\n3 V(0 1 2 0)\n}\n}\nEof\n"},
        {"face without vertices", head + object + "face 1 {\n3 M(0)\n}\n}\nEof\n"},
        {"polygon too large", head + object + "face 1 {\n5000 V(0 1 2)\n}\n}\nEof\n"},
        {"material index without materials", head + object + "face 1 {\n3 V(0 1 2) M(0)\n}\n}\nEof\n"},
        {"material index past the end",
         head + "Material 1 {\n\"m\" col(1 1 1 1)\n}\n" + object + "face 1 {\n3 V(0 1 2) M(1)\n}\n}\nEof\n"},
        {"short UV list", head + object + "face 1 {\n3 V(0 1 2) UV(0 0 1 1)\n}\n}\nEof\n"},
        {"unclosed attribute", head + object + "face 1 {\n3 V(0 1 2\n}\n}\nEof\n"},
        {"not a number", head + "Object \"o\" {\nvertex 1 {\n0 zero 0\n}\n}\nEof\n"},
        {"infinite coordinate", head + "Object \"o\" {\nvertex 1 {\n0 inf 0\n}\n}\nEof\n"},
        {"not-a-number coordinate", head + "Object \"o\" {\nvertex 1 {\n0 nan 0\n}\n}\nEof\n"},
        {"colour with three parts", head + "Material 1 {\n\"m\" col(1 1 1)\n}\nEof\n"},
        {"material without name", head + "Material 1 {\ncol(1 1 1 1)\n}\nEof\n"},
        {"unterminated name", head + "Material 1 {\n\"m col(1 1 1 1)\n}\nEof\n"},
        {"unquoted texture", head + "Material 1 {\n\"m\" tex(a.png)\n}\nEof\n"},
        {"object without name", head + "Object {\n}\nEof\n"},
        {"second vertex chunk", head + object + "vertex 1 {\n0 0 0\n}\n}\nEof\n"},
        {"binary vertices", head + "Object \"o\" {\nBVertex 1 {\nVector 1 [12]\n}\n}\nEof\n"},
        {"unclosed unknown chunk", head + "Scene {\npos 0 0 0\nEof\n"},
        {"garbage bytes", std::string(kGarbage, sizeof kGarbage - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MqoMesh mesh = mqoParse(c.text);
        EXPECT_TRUE(mesh.fault);
        // Nothing read before the damage may remain. In "material index past the end", one
        // material and three vertices precede the bad face, yet all the lists must come back
        // empty.
        EXPECT_TRUE(mesh.vertices.empty());
        EXPECT_TRUE(mesh.triangles.empty());
        EXPECT_TRUE(mesh.materials.empty());
    }
}

TEST(MqoReader, ReadsFilesAndReportsMissingOnes) {
    EXPECT_TRUE(mqoReadFile("/nonexistent/orbelune/model.mqo").fault);
    EXPECT_TRUE(mqoReadFile(nullptr).fault);
    // Opening a directory for reading can succeed on Linux, with the error coming only at the
    // first read.
    EXPECT_TRUE(mqoReadFile("/").fault);  // a directory

    // mkstemp writes the unique name over the X's, so this must be a writable array.
    char path[] = "/tmp/orbelune_mqo_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::FILE* file = fdopen(fd, "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(kTwoObjects, file);
    // Also closes the descriptor, which the stream took over, and flushes the buffered text; read
    // before this, the file could be cut short and so be a fault.
    std::fclose(file);
    const MqoMesh mesh = mqoReadFile(path);
    std::remove(path);
    EXPECT_FALSE(mesh.fault);
    EXPECT_EQ(mesh.triangles.size(), 4u);
}

}  // namespace
