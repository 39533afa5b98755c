/*
 * Runs the engine's HTTP and WebSocket clients against a TLS server in the same process, to see
 * which certificates they accept. Each test makes a fresh Certificate, and a TlsServer presents it
 * from a thread of its own on a free loopback port. Fetch and Converse play the client on the
 * test's thread and turn the outcome, errors included, into text that the test searches. The
 * second test puts its trusted authority in place before it opens a socket.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cstdlib>
#include <thread>

#include "engine/device/files.h"
#include "engine/device/http.h"
#include "engine/device/web_socket.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using testing::ElementsAre;
using testing::HasSubstr;

/// A self-signed certificate, in PEM, that names only "localhost" and may serve as its own authority.
struct Certificate {
  std::string pem;
  std::string key_pem;

  // Subject and issuer are the same name and the signing key is the certificate's own, which makes
  // it self-signed. The key and the certificate are freed at the end, so only the two PEM strings
  // outlive the constructor.
  Certificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows the
    // extensions added below.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Validity starts a minute in the past, so that a clock read slightly differently does not
    // find the certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is passed as both issuer and subject. The extensions are built against this
    // context, so it has to be set up before the loop.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    for (const auto& [nid, value] :
         {std::pair{NID_subject_alt_name, "DNS:localhost"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
      // X509_add_ext stores a copy, which is why the extension is freed right after; -1 appends it
      // after those already there.
      X509_add_ext(certificate, extension, -1);
      X509_EXTENSION_free(extension);
    }
    // The signature covers the names, dates, key and extensions, so signing comes after all of
    // them: a later change would invalidate it.
    X509_sign(certificate, key, EVP_sha256());
    pem = Pem([&](BIO* out) { PEM_write_bio_X509(out, certificate); });
    key_pem = Pem([&](BIO* out) { PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr); });
    X509_free(certificate);
    EVP_PKEY_free(key);
  }

  template <class Write>
  static std::string Pem(Write write) {
    BIO* out = BIO_new(BIO_s_mem());
    write(out);
    char* bytes = nullptr;
    // The pointer leads into the BIO's own memory, so the bytes are copied into a string before
    // BIO_free releases them.
    const long size = BIO_get_mem_data(out, &bytes);
    std::string text(bytes, static_cast<size_t>(size));
    BIO_free(out);
    return text;
  }
};

/// Serves HTTPS and WSS on loopback with that certificate: it answers a GET with "secret", and echoes a message.
class TlsServer {
 public:
  explicit TlsServer(const Certificate& certificate) {
    tls_.use_certificate_chain(asio::buffer(certificate.pem));
    tls_.use_private_key(asio::buffer(certificate.key_pem), asio::ssl::context::pem);
    acceptor_.open(tcp::v4());
    // Port 0 lets the system choose a free port, which Port() then reads back from the acceptor.
    acceptor_.bind({asio::ip::address_v4::loopback(), 0});
    acceptor_.listen();
    // Connections are served one after another, each to its end, so a second client waits in the
    // listen queue until the first is done.
    thread_ = std::thread([this] {
      for (;;) {
        tcp::socket socket(io_);
        boost::system::error_code error;
        acceptor_.accept(socket, error);
        if (error || stopping_) return;
        Serve(std::move(socket));
      }
    });
  }

  // The thread may be blocked in accept, so a throwaway connection wakes it. The flag has to be
  // set before connecting: otherwise the thread could take the waker for a client and wait for its
  // handshake. Joining before the members go keeps the thread from using a destroyed acceptor or
  // context.
  ~TlsServer() {
    stopping_ = true;
    tcp::socket waker(io_);
    boost::system::error_code ignored;
    waker.connect(acceptor_.local_endpoint(), ignored);
    thread_.join();
  }

  int Port() const { return acceptor_.local_endpoint().port(); }

 private:
  // Every call here blocks and reports through the error code instead of throwing, as an exception
  // leaving the server's thread would end the process. The connection closes when the stream goes
  // out of scope.
  void Serve(tcp::socket socket) {
    boost::system::error_code error;
    asio::ssl::stream<tcp::socket> secure(std::move(socket), tls_);
    secure.handshake(asio::ssl::stream_base::server, error);
    if (error) return;  // The client refused the certificate.
    boost::beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::read(secure, buffer, request, error);
    if (error) return;
    if (!websocket::is_upgrade(request)) {
      http::response<http::string_body> reply(http::status::ok, request.version(), "secret");
      reply.prepare_payload();
      http::write(secure, reply, error);
      return;
    }
    // The WebSocket stream holds only a reference to the TLS stream, which must outlive it. The
    // upgrade request has already been read from the wire, so it is handed to accept instead of
    // being read again.
    websocket::stream<asio::ssl::stream<tcp::socket>&> peer(secure);
    peer.accept(request, error);
    boost::beast::flat_buffer message;
    if (!error) peer.read(message, error);
    if (!error) peer.write(message.data(), error);
    if (!error) peer.read(message, error);  // Until the client's goodbye, which this answers.
  }

  asio::io_context io_;
  asio::ssl::context tls_{asio::ssl::context::tls_server};
  tcp::acceptor acceptor_{io_};
  // Written by the test's thread and read by the server's, hence atomic.
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

std::string Fetch(const std::string& url) {
  HttpRequest request = HttpRequest::Get(url);
  while (!request.IsDone()) HttpRequest::WaitForAll();
  return request.Error().empty() ? request.Body() : "error: " + request.Error();
}

/// What the socket reports until it closes, having sent "hello" once open: "" for opening and closing.
std::vector<std::string> Converse(const std::string& url) {
  using Kind = WebSocket::Event::Kind;
  WebSocket socket(url);
  std::vector<std::string> events;
  bool closed = false;
  // The cap on rounds lets a socket that never reports Closed end in a failed expectation instead
  // of an endless loop.
  for (int round = 0; round < 100 && !closed; ++round) {
    socket.Settle(std::chrono::seconds(5));
    WebSocket::WaitForAll();
    while (const auto event = socket.Poll()) {
      if (event->kind == Kind::Opened) socket.Send("hello");
      if (event->kind == Kind::Message) socket.Close();
      // Each event overwrites the flag, so the outer loop stops when Closed was the last event
      // polled in a round.
      closed = event->kind == Kind::Closed;
      events.push_back(event->kind == Kind::Error ? "error: " + event->text : event->text);
    }
  }
  return events;
}

// Nothing vouches for the new certificate here, so both clients must fail. The WebSocket gives two
// events, the first of them the complaint: had it opened, the first text would be empty and
// "hello" would have been sent.
TEST(Tls, AServerThatNoAuthorityVouchesForIsRefused) {
  const Certificate certificate;
  const TlsServer server(certificate);
  const std::string address = fmt::format("localhost:{}/", server.Port());
  EXPECT_THAT(Fetch("https://" + address), HasSubstr("certificate"));
  const std::vector<std::string> events = Converse("wss://" + address);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_THAT(events[0], HasSubstr("certificate"));
}

TEST(Tls, ATrustedServerIsReachedOnlyUnderItsOwnName) {
  const Certificate certificate;
  const TlsServer server(certificate);
  const TempDataFolder folder;
  files::Write(folder.Path() / "authority.pem", certificate.pem);
  // The WebSocket's TLS reads the system's authorities, which this variable replaces; libcurl reads only its own
  // bundle, so this reaches no HTTPS server.
  setenv("SSL_CERT_FILE", (folder.Path() / "authority.pem").c_str(), 1);

  EXPECT_THAT(Converse(fmt::format("wss://localhost:{}/", server.Port())), ElementsAre("", "hello", ""));
  const std::vector<std::string> events = Converse(fmt::format("wss://127.0.0.1:{}/", server.Port()));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_THAT(events[0], HasSubstr("certificate"));
}

}  // namespace
}  // namespace tavu
