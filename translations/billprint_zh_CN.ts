<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ProgressLine</name>
    <message>
        <source>%1/s</source>
        <translation>%1 份/秒</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>剩余 %1</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>失败 %1 份</translation>
    </message>
    <message>
        <source>%1 documents</source>
        <translation>%1 份</translation>
    </message>
    <message>
        <source>waiting for the printer: %1 jobs queued</source>
        <translation>等待打印机：已排队 %1 个作业</translation>
    </message>
</context>
<context>
    <name>preview::PreviewWindow</name>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>第一页</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>最后一页</translation>
    </message>
    <message>
        <source>Fit width</source>
        <translation>适合宽度</translation>
    </message>
    <message>
        <source>Fit page</source>
        <translation>适合页面</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>另存为 PDF</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source> of %1 </source>
        <translation> / 共 %1 页 </translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
</context>
<context>
    <name>preview::PrintProgressWindow</name>
    <message>
        <source>Preparing the document</source>
        <translation>正在准备文档</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>正在打印</translation>
    </message>
    <message>
        <source>Printing “%1”</source>
        <translation>正在打印“%1”</translation>
    </message>
    <message>
        <source>Sending the document to the printer</source>
        <translation>正在将文档发送到打印机</translation>
    </message>
    <message>
        <source>Document %1 of %2, %3 failed</source>
        <translation>第 %1 份文档，共 %2 份，失败 %3 份</translation>
    </message>
    <message>
        <source>Waiting for room on the print queue: %1 jobs of this batch on it</source>
        <translation>等待打印队列空出位置：本批有 %1 个作业在队列中</translation>
    </message>
</context>
</TS>
